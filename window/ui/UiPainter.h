#pragma once
// Draws the engine's UI (a UiFrame) with Dear ImGui's draw lists and font
// atlas: images as coloured rectangles (filled from the left for bars, with
// their picture when the game set one), buttons rounded and shaded for
// hover, press (pushed in: no lower edge, a little lower), focus and
// disabled, with a soft shadow under them; panels and all they hold fade in
// as they come on screen; labels centred and wrapped in their
// rectangle in a colour that reads on what lies under them. A model picture
// ("model:Sheep") shows the model; the HUD's feedback (pulses, done ticks,
// the energy colour, the "+N" on their way to the score) goes on top, and a
// coin-video button carries a video mark over its reward.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "window/core/UiLayout.h"

struct ImDrawList;
struct ImFont;

namespace render {
class CountUp;
class HudEffects;
class PanelFades;
} // namespace render
namespace render::gl {
class GlModelIcons;
class GlTextureCache;
} // namespace render::gl

namespace render::ui {

class FontSet;

struct UiPaintState {
    std::uint64_t hovered = 0;  // button under the mouse
    std::uint64_t held = 0;     // button a pointer holds down
    std::uint64_t focused = 0;  // keyboard/pad focus, 0 when not shown
    const HudEffects* hud = nullptr;     // the HUD's feedback, if any
    gl::GlModelIcons* icons = nullptr;   // model pictures; without them they show their stand-in
    const PanelFades* fades = nullptr;   // what is fading in, read this frame; without it nothing fades
    const CountUp* counts = nullptr;     // numbers drawn counting up, if any
};

void PaintUi(ImDrawList* list, const UiFrame& frame, const UiPaintState& state, const FontSet& fonts,
             gl::GlTextureCache& textures);

// Text centred in `rect`, wrapped at its width and shrunk (to half size at
// most) until it fits. `size` in window pixels.
void DrawTextInRect(ImDrawList* list, const FontSet& fonts, std::string_view text, const Rect& rect, float size,
                    std::uint32_t colour, bool shadow);

// A readable text colour over `backdrop` (alpha 0: over the 3D world).
glm::vec4 TextColourOver(const glm::vec4& backdrop);

} // namespace render::ui
