/*
 * Turns one laid-out UiFrame into ImGui draw commands. PaintUi goes through the nodes in order, so
 * a later node lies over an earlier one. For each node it settles the fade, pulse and press offset
 * first, then appends the image, the marks and focus ring, and last the text. The popups follow
 * after all nodes. Hover, press, focus and HUD feedback arrive through UiPaintState, whose
 * pointers may be null and are tested before use. The helpers keep nothing between calls: they
 * append to the list they are given.
 */
#include "window/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "window/core/CountUp.h"
#include "window/core/HudEffects.h"
#include "window/core/ModelIcon.h"
#include "window/core/PanelFades.h"
#include "window/gl/GlModelIcons.h"
#include "window/gl/GlTextureCache.h"
#include "window/ui/FontSet.h"

namespace render::ui {

namespace {

// The clamp comes first because IM_COL32 only shifts and ors: a channel above 255 would spill into
// its neighbour. Adding 0.5 rounds to nearest, so 0.5 becomes 128 and 1.0 stays 255.
ImU32 Colour(const glm::vec4& c) {
    const glm::vec4 v = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return IM_COL32(static_cast<int>(v.r * 255.0f + 0.5f), static_cast<int>(v.g * 255.0f + 0.5f),
                    static_cast<int>(v.b * 255.0f + 0.5f), static_cast<int>(v.a * 255.0f + 0.5f));
}

// The weights add up to 1, so a grey keeps its own value; pure red gives only 0.2126.
float Luminance(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Points into the text given to Wrap without owning it, so a Line is valid only as long as that
// text is. `end` is one past the last character, and `width` holds for the font and size it was
// measured with.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// With no width limit and a wrap width of 0, ImGui measures the run as it stands and leaves the
// line breaking to Wrap.
float Width(const ImFont* font, float size, const char* b, const char* e) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
}

// Greedy word wrap; a word wider than the line stands on its own line.
std::vector<Line> Wrap(const ImFont* font, float size, std::string_view text, float maxWidth) {
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // `<=` lets empty text, or text that ends in a newline, still give an empty line: "a\n" makes
    // two lines. The way out is the break below, at the last paragraph.
    while (p <= end) {
        const char* paraEnd = std::find(p, end, '\n');
        const char* lineStart = p;
        const char* lastFit = nullptr;
        const char* q = p;
        while (true) {
            const char* wordEnd = std::find(q, paraEnd, ' ');
            // A null lastFit means the line holds no word yet; taking the first word whatever its
            // width is what keeps the loop moving. If "one two" fits but "one two three" does not,
            // the line closes after "two" and "three" begins the next.
            if (Width(font, size, lineStart, wordEnd) <= maxWidth || !lastFit) {
                lastFit = wordEnd;
                if (wordEnd == paraEnd) break;
                q = wordEnd + 1;
            } else {
                lines.push_back({lineStart, lastFit, Width(font, size, lineStart, lastFit)});
                // lastFit is a space here, since reaching paraEnd would have left the loop, so
                // stepping past it stays inside the paragraph.
                lineStart = lastFit + 1;
                while (lineStart < paraEnd && *lineStart == ' ') ++lineStart;
                lastFit = nullptr;
                q = lineStart;
            }
        }
        lines.push_back({lineStart, lastFit, Width(font, size, lineStart, lastFit)});
        if (paraEnd == end) break;
        p = paraEnd + 1;
    }
    return lines;
}

// Both leave alpha alone, so hover and press shading never disturb a fade. Lighten by 0.12 takes a
// channel of 0.5 to 0.56; Darken by 0.3 takes it to 0.35.
glm::vec4 Lighten(glm::vec4 c, float amount) { return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), amount), c.a); }
glm::vec4 Darken(glm::vec4 c, float amount) { return glm::vec4(glm::vec3(c) * (1.0f - amount), c.a); }

// A scene picture the build has no file for: a tile of the picture's own
// colours (the same name, the same colours) with a play mark, so it reads as a
// picture and not as an empty panel.
void ScenePicture(ImDrawList* list, const std::string& name, ImVec2 a, ImVec2 b, const glm::vec4& tint) {
    // The 32-bit FNV-1a hash, which relies on unsigned wrap-around. Reading the name as unsigned
    // char gives bytes above 127 the same hash whether or not char is signed.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // Six bits of the hash add between 0 and 63/255 (about 0.25) to the base, so the brightest
    // channel, with base 0.55, stays under 0.8 and the white play mark stands out.
    auto channel = [&](int shift, float base) { return base + static_cast<float>((h >> shift) & 0x3f) / 255.0f; };
    const glm::vec4 top(channel(0, 0.35f), channel(6, 0.3f), channel(12, 0.55f), 1.0f);
    const glm::vec4 bottom(channel(18, 0.1f), channel(24, 0.15f), channel(3, 0.3f), 1.0f);
    const ImU32 t = Colour(top * tint), btm = Colour(bottom * tint);
    list->AddRectFilledMultiColor(a, b, t, t, btm, btm);
    const float side = std::min(b.x - a.x, b.y - a.y) * 0.32f;
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    list->AddCircleFilled(c, side, IM_COL32(255, 255, 255, 60), 32);
    list->AddTriangleFilled(ImVec2(c.x - side * 0.35f, c.y - side * 0.5f), ImVec2(c.x - side * 0.35f, c.y + side * 0.5f),
                            ImVec2(c.x + side * 0.55f, c.y), IM_COL32(255, 255, 255, 230));
}

// The game's operation that plays a video for coins.
constexpr std::string_view kCoinVideo = "watchvideo";

bool IsCoinVideo(const engine::Button& b) {
    return std::any_of(b.listeners.begin(), b.listeners.end(),
                       [](const engine::ButtonListener& l) { return l.operation == kCoinVideo; });
}

// A name shorter than the prefix simply compares unequal. ModelPicture counts on this test having
// passed when it cuts the prefix off the name.
bool IsModelPicture(const std::string& name) { return name.compare(0, ModelIcon::kPrefix.size(), ModelIcon::kPrefix) == 0; }

// Grows or shrinks about the centre: a width of 100 with k = 1.1 becomes 110, five more on each
// side.
Rect Scaled(const Rect& r, float k) {
    const glm::vec2 half = r.size() * 0.5f * k;
    return Rect{r.centre() - half, r.centre() + half};
}

// A green disc with a white tick on the tile's lower right, the dimmed
// model still showing what was done.
void DoneMark(ImDrawList* list, const Rect& r) {
    // Sizes follow the shorter side so the disc stays round. On a 100 by 100 tile it spans 40 to
    // 100 across and 38 to 98 down, just inside the tile.
    const float side = std::min(r.size().x, r.size().y);
    const ImVec2 c(r.min.x + r.size().x * 0.7f, r.min.y + r.size().y * 0.68f);
    const float radius = side * 0.3f;
    list->AddCircleFilled(c, radius, IM_COL32(46, 160, 67, 235), 32);
    list->AddCircle(c, radius, IM_COL32(255, 255, 255, 220), 32, std::max(1.5f, side * 0.04f));
    const ImVec2 tick[] = {ImVec2(c.x - radius * 0.5f, c.y + radius * 0.02f), ImVec2(c.x - radius * 0.12f, c.y + radius * 0.4f),
                           ImVec2(c.x + radius * 0.55f, c.y - radius * 0.38f)};
    list->AddPolyline(tick, 3, IM_COL32(255, 255, 255, 255), ImDrawFlags_None, std::max(2.0f, side * 0.09f));
}

// A model picture on its backdrop: the model's texture (or its name where
// there is none), pulsing and dimmed under a tick as the HUD says.
void ModelPicture(ImDrawList* list, const FontSet& fonts, const UiPaintState& state, const UiNode& n, ImVec2 a, ImVec2 b,
                  const glm::vec4& backdrop, float s) {
    list->AddRectFilled(a, b, Colour(backdrop), std::min(10.0f * s, (b.y - a.y) * 0.2f));
    const std::string& name = n.image->scenePicture;
    const GLuint tex = state.icons ? state.icons->Get(name) : 0;
    const bool done = state.hud && state.hud->Done(n.objectId);
    // Only the model takes the pulse; the backdrop above and the tick below use the unscaled
    // corners and hold still.
    const Rect r = Scaled(Rect{{a.x, a.y}, {b.x, b.y}}, state.hud ? state.hud->Pulse(n.objectId) : 1.0f);
    const bool unasked = state.hud && state.hud->Unasked(n.objectId);
    // Done wins over unasked when both hold. The backdrop's alpha already carries the panel's
    // fade, so the model fades with it: a done model at half fade gets 55.
    const int alpha = static_cast<int>(backdrop.a * (done ? 110.0f : unasked ? 120.0f : 255.0f) + 0.5f);
    if (tex) {
        // GL's rows run bottom up.
        list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), ImVec2(r.min.x, r.min.y),
                       ImVec2(r.max.x, r.max.y), ImVec2(0, 1), ImVec2(1, 0), IM_COL32(255, 255, 255, alpha));
    } else {
        glm::vec4 tc = TextColourOver(backdrop);
        tc.a *= static_cast<float>(alpha) / 255.0f;
        DrawTextInRect(list, fonts, std::string_view(name).substr(ModelIcon::kPrefix.size()), r, 18.0f * s, Colour(tc), false);
    }
    if (done) DoneMark(list, Rect{{a.x, a.y}, {b.x, b.y}});
}

// A film camera in the top band of the coin-video button, over its reward,
// in the ink its caption has, with a gold play mark.
void VideoMark(ImDrawList* list, const Rect& button, const glm::vec4& colour, bool disabled) {
    const float w = button.size().x, h = button.size().y;
    const float top = button.min.y + h * 0.08f, bottom = button.min.y + h * 0.3f;
    const float bodyW = w * 0.3f, lensW = w * 0.14f;
    // Centres body and lens together: on a button 100 wide they take 30 and 14, so the camera
    // starts 22 left of the centre.
    const float left = button.centre().x - (bodyW + lensW) * 0.5f;
    glm::vec4 inkColour = TextColourOver(colour);
    inkColour.a *= disabled ? 0.5f : 0.95f;
    const ImU32 ink = Colour(inkColour);
    list->AddRectFilled(ImVec2(left, top), ImVec2(left + bodyW, bottom), ink, (bottom - top) * 0.25f);
    const float mid = (top + bottom) * 0.5f, lensLeft = left + bodyW + w * 0.01f;
    list->AddTriangleFilled(ImVec2(lensLeft, mid), ImVec2(lensLeft + lensW, top), ImVec2(lensLeft + lensW, bottom), ink);
    // The play mark on the camera's body, in the button's red.
    const float cx = left + bodyW * 0.45f, r = (bottom - top) * 0.3f;
    list->AddTriangleFilled(ImVec2(cx - r * 0.6f, mid - r), ImVec2(cx - r * 0.6f, mid + r), ImVec2(cx + r, mid),
                            IM_COL32(255, 202, 40, disabled ? 120 : 255));
}

} // namespace

glm::vec4 TextColourOver(const glm::vec4& backdrop) {
    if (backdrop.a < 0.3f) return glm::vec4(1.0f);  // over the world: white, with a shadow
    // Decides by perceived brightness: a green of 0.8 scores 0.57 and gets dark text, while pure
    // red at 0.21 gets white.
    return Luminance(glm::vec3(backdrop)) > 0.55f ? glm::vec4(0.1f, 0.1f, 0.12f, 1.0f) : glm::vec4(1.0f);
}

void DrawTextInRect(ImDrawList* list, const FontSet& fonts, std::string_view text, const Rect& rect, float size,
                    std::uint32_t colour, bool shadow) {
    // Beyond skipping needless work, this keeps the line height used as a divisor below above
    // zero.
    if (text.empty() || rect.Empty() || size <= 0.5f) return;
    const float pad = std::min(rect.size().x, rect.size().y) * 0.06f;
    // Width loses the padding on both sides, height loses it once: a 200 by 50 rectangle leaves
    // 194 by 47 for the text.
    const float maxWidth = std::max(rect.size().x - 2.0f * pad, 1.0f);
    const float maxHeight = std::max(rect.size().y - pad, 1.0f);
    const float minSize = size * 0.5f;
    ImFont* font = fonts.ForSize(size);
    std::vector<Line> lines;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // The font is chosen again after each shrink, so the widths are measured with the face
        // that suits the new size.
        font = fonts.ForSize(size);
        lines = Wrap(font, size, text, maxWidth);
        float widest = 0.0f;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        const float height = static_cast<float>(lines.size()) * size * 1.15f;
        // Wrapping already holds lines to maxWidth, so the width part matters only when a single
        // word is too wide.
        const float fit = std::min(maxHeight / height, maxWidth / std::max(widest, 1.0f));
        if (fit >= 1.0f || size <= minSize) break;
        // Smaller text may wrap into fewer lines, so shrinking by the whole ratio at once could
        // overshoot; a step takes off a fifth at most. Text of size 40 that stays far too big goes
        // 32, 25.6, 20.48, then stops at the floor of 20.
        size = std::max(size * std::max(fit, 0.8f), minSize);
    }
    const float lineHeight = size * 1.15f;
    // Centres the block of lines, then moves down by half the spare line height so the letters sit
    // mid-line. Two lines of size 20 start 23 above the centre, plus 1.5.
    float y = rect.centre().y - static_cast<float>(lines.size()) * lineHeight * 0.5f + (lineHeight - size) * 0.5f;
    const float shadowOffset = std::max(1.0f, size * 0.06f);
    for (const Line& l : lines) {
        const float x = rect.centre().x - l.width * 0.5f;
        // The shadow fades with its text.
        const int shadowAlpha = static_cast<int>(140u * ((colour >> IM_COL32_A_SHIFT) & 0xffu) / 255u);
        if (shadow) list->AddText(font, size, ImVec2(x + shadowOffset, y + shadowOffset), IM_COL32(0, 0, 0, shadowAlpha), l.begin, l.end);
        list->AddText(font, size, ImVec2(x, y), colour, l.begin, l.end);
        y += lineHeight;
    }
}

void PaintUi(ImDrawList* list, const UiFrame& frame, const UiPaintState& state, const FontSet& fonts,
             gl::GlTextureCache& textures) {
    const float s = frame.canvas.scale;
    for (std::size_t index = 0; index < frame.nodes.size(); ++index) {
        const UiNode& n = frame.nodes[index];
        if (n.rect.Empty()) continue;
        // Fades are looked up by position in frame.nodes, not by object id, so they must have been
        // worked out for this same frame.
        const float fade = state.fades ? state.fades->Alpha(index) : 1.0f;
        if (fade <= 0.0f) continue;
        const float pulse = state.hud ? state.hud->Pulse(n.objectId) : 1.0f;
        // A picture set by the game takes precedence over a model name.
        const bool modelPicture = n.image && !n.image->picture() && IsModelPicture(n.image->scenePicture);
        const bool isButton = n.button != nullptr;
        const bool disabled = isButton && !n.button->interactable;
        const bool pressed = isButton && !disabled && state.held == n.objectId;
        // The lower edge that gives a button its depth; a pressed button sinks by it.
        const float edge = std::max(2.0f, 5.0f * s);
        // A model picture pulses its model, not its backdrop.
        Rect rect = modelPicture ? n.rect : Scaled(n.rect, pulse);
        // What a pressed button holds (its caption) sinks with it.
        const bool onPressed = n.parent >= 0 && frame.nodes[static_cast<std::size_t>(n.parent)].button &&
                               frame.nodes[static_cast<std::size_t>(n.parent)].button->interactable &&
                               state.held == frame.nodes[static_cast<std::size_t>(n.parent)].objectId;
        if (pressed || onPressed) rect = Rect{rect.min + glm::vec2(0.0f, edge), rect.max + glm::vec2(0.0f, edge)};
        const ImVec2 a(rect.min.x, rect.min.y), b(rect.max.x, rect.max.y);
        // Buttons, cards and bars share one corner; what fills the window keeps square ones.
        const bool fillsWindow = n.rect.size().x >= frame.canvas.width - 1.0f && n.rect.size().y >= frame.canvas.height - 1.0f;
        const float rounding = fillsWindow ? 0.0f : std::min(14.0f * s, n.rect.size().y * 0.3f);

        if (n.image) {
            glm::vec4 c = n.image->color;
            // Fade goes into alpha before the branches below, so what is drawn from `c` inherits
            // it; the later recolouring must keep or scale this alpha, not replace it.
            c.a *= fade;
            const bool energy = state.hud && n.objectId == state.hud->energyFill();
            if (energy) c = glm::vec4(glm::vec3(state.hud->EnergyColourNow()), c.a);
            if (isButton) {
                // Disabled comes before pressed and pressed before hovered, so a held button under
                // the mouse only darkens. Disabled mixes 70% towards grey and dims: pure red ends
                // near (0.34, 0.11, 0.11).
                if (disabled)
                    c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(Luminance(glm::vec3(c))), 0.7f) * 0.75f, c.a * 0.8f);
                else if (pressed)
                    c = Darken(c, 0.15f);
                else if (state.hovered == n.objectId)
                    c = Lighten(c, 0.12f);
            }
            const float fill = std::clamp(n.image->fillAmount, 0.0f, 1.0f);
            const ImVec2 fillEnd(a.x + (b.x - a.x) * fill, b.y);
            if (fill > 0.0f && c.a > 0.0f) {
                // A zero texture, whether no picture is set or the cache has none to give, falls
                // through to the next way of drawing.
                const GLuint tex = n.image->picture() ? textures.Get(n.image->picture()) : 0;
                if (tex) {
                    // The texture is cut at the same fraction as the rectangle, so a bar at 0.4
                    // shows the left 40% of its picture instead of squeezing all of it.
                    list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), a, fillEnd, ImVec2(0, 0),
                                   ImVec2(fill, 1), Colour(c));
                } else if (modelPicture) {
                    ModelPicture(list, fonts, state, n, a, fillEnd, c, s);
                } else if (!n.image->scenePicture.empty()) {
                    ScenePicture(list, n.image->scenePicture, a, fillEnd, c);
                } else {
                    // The alpha here includes the fade, so an opaque button looks flat until it is
                    // more than half faded in.
                    const bool raised = isButton && !disabled && c.a > 0.5f;
                    // A soft shadow under a raised button; a pressed one sits on it.
                    if (raised && !pressed)
                        list->AddRectFilled(ImVec2(a.x + edge * 0.4f, a.y + edge * 1.2f), ImVec2(b.x + edge * 0.4f, b.y + edge * 1.2f),
                                            Colour(glm::vec4(0.0f, 0.0f, 0.0f, 0.22f * c.a)), rounding);
                    // A short fill has no room for two rounded corners: with a rounding of 12,
                    // less than 24 pixels is drawn square.
                    list->AddRectFilled(a, fillEnd, Colour(c), fillEnd.x - a.x >= 2.0f * rounding ? rounding : 0.0f);
                    if (raised) {
                        // A light band along the top, and a darker lower edge but when pushed in.
                        list->AddRectFilled(a, ImVec2(b.x, a.y + (b.y - a.y) * 0.45f), Colour(glm::vec4(1.0f, 1.0f, 1.0f, 0.1f * c.a)),
                                            rounding, ImDrawFlags_RoundCornersTop);
                        if (!pressed)
                            list->AddRectFilled(ImVec2(a.x, b.y - edge), b, Colour(Darken(c, 0.3f)), rounding,
                                                ImDrawFlags_RoundCornersBottom);
                    }
                }
            }
            // Stands outside the fill test and uses the full rectangle, so the ring still throbs
            // around an empty bar.
            if (energy && state.hud->EnergyThrob() > 0.0f) {
                const float grow = 3.0f * s;
                list->AddRect(ImVec2(a.x - grow, a.y - grow), ImVec2(b.x + grow, b.y + grow),
                              IM_COL32(255, 80, 60, static_cast<int>(230.0f * fade * state.hud->EnergyThrob())), grow, 0,
                              std::max(2.0f, 4.0f * s));
            }
        }
        // VideoMark is given no fade, so it waits until the button has fully come in instead of
        // showing at full strength over a faint one.
        if (isButton && IsCoinVideo(*n.button) && fade >= 1.0f)
            VideoMark(list, rect, n.image ? n.image->color : glm::vec4(1.0f), disabled);
        if (state.focused == n.objectId && isButton) {
            const float grow = 4.0f * s;
            list->AddRect(ImVec2(a.x - grow, a.y - grow), ImVec2(b.x + grow, b.y + grow),
                          IM_COL32(255, 230, 90, static_cast<int>(255.0f * fade)),
                          rounding + grow, 0, std::max(2.0f, 5.0f * s));
        }
        if (n.label && !n.label->text.empty()) {
            glm::vec4 tc = TextColourOver(n.backdrop);
            // A caption is usually its own node, so the parent button's state is checked as well
            // as the node's own.
            if (disabled || (n.parent >= 0 && frame.nodes[static_cast<std::size_t>(n.parent)].button &&
                             !frame.nodes[static_cast<std::size_t>(n.parent)].button->interactable))
                tc.a *= 0.6f;
            tc.a *= fade;
            // The dimming factors multiply: an unasked count on a disabled button ends at 0.6 *
            // 0.45 = 0.27 of its alpha.
            if (state.hud && state.hud->UnaskedCount(n.objectId)) tc.a *= 0.45f;  // not this level's goal
            const bool overWorld = n.backdrop.a < 0.3f;
            const std::optional<std::string> counted = state.counts ? state.counts->Shown(n.objectId) : std::nullopt;
            // The count stands in for the label's text only while there is one to show. The red
            // channel tells white ink from dark, so dark text gets a shadow only over the world.
            DrawTextInRect(list, fonts, counted ? *counted : n.label->text, rect, n.label->fontSize * s * pulse, Colour(tc),
                           overWorld || tc.r > 0.5f);
        }
    }
    // Each "+N" on its way from where the prey or prop vanished to the score.
    if (state.hud)
        for (const HudEffects::Popup& p : state.hud->Popups()) {
            const float size = 50.0f * s * p.scale;
            // Twelve text sizes wide and two high, centred on the popup, so a short "+N" neither
            // wraps nor shrinks: size 50 gets 600 by 100.
            const Rect r{p.position - glm::vec2(6.0f * size, size), p.position + glm::vec2(6.0f * size, size)};
            DrawTextInRect(list, fonts, p.text, r, size, Colour(glm::vec4(1.0f, 0.85f, 0.2f, p.alpha)), true);
        }
}

} // namespace render::ui
