#pragma once
// What the side features' builders share: their colours, a button that the
// behaviours give listeners of their own, and markers.
#include <string>

#include <glm/glm.hpp>

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace content::side {

// Colours, linear RGBA, matched to the menu's.
inline constexpr glm::vec4 kMarkerColour{0.30f, 0.85f, 0.35f, 1.0f};    // a tick on the chosen option
inline constexpr glm::vec4 kTileColour{0.22f, 0.32f, 0.42f, 1.0f};      // a day tile
inline constexpr glm::vec4 kGlowColour{1.0f, 0.85f, 0.25f, 0.55f};      // the day that can be claimed
inline constexpr glm::vec4 kClaimedColour{0.05f, 0.08f, 0.10f, 0.70f};  // a claimed day, dimmed
inline constexpr glm::vec4 kDebugColour{0.55f, 0.15f, 0.15f, 0.95f};    // the debug controls

// A placed, coloured button that runs nothing until a behaviour gives it a listener.
engine::Button* PlainButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                            glm::vec2 centre, glm::vec2 size, glm::vec4 colour);
// A placed, coloured image that marks a state (a tick, a glow).
engine::GameObject* Marker(const std::string& name, engine::GameObject* parent, glm::vec2 centre, glm::vec2 size,
                           glm::vec4 colour, bool shown);
// A rectangle that fills its parent and draws nothing: holds a behaviour
// that must run while its panel is hidden.
engine::GameObject* Holder(const std::string& name, engine::GameObject* parent);

} // namespace content::side
