#include "window/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "window/gl/GlTextureCache.h"
#include "window/ui/FontSet.h"

namespace render::ui {

namespace {

ImU32 Colour(const glm::vec4& c) {
    const glm::vec4 v = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return IM_COL32(static_cast<int>(v.r * 255.0f + 0.5f), static_cast<int>(v.g * 255.0f + 0.5f),
                    static_cast<int>(v.b * 255.0f + 0.5f), static_cast<int>(v.a * 255.0f + 0.5f));
}

float Luminance(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct Line {
    const char* begin;
    const char* end;
    float width;
};

float Width(const ImFont* font, float size, const char* b, const char* e) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
}

// Greedy word wrap; a word wider than the line stands on its own line.
std::vector<Line> Wrap(const ImFont* font, float size, std::string_view text, float maxWidth) {
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p <= end) {
        const char* paraEnd = std::find(p, end, '\n');
        const char* lineStart = p;
        const char* lastFit = nullptr;
        const char* q = p;
        while (true) {
            const char* wordEnd = std::find(q, paraEnd, ' ');
            if (Width(font, size, lineStart, wordEnd) <= maxWidth || !lastFit) {
                lastFit = wordEnd;
                if (wordEnd == paraEnd) break;
                q = wordEnd + 1;
            } else {
                lines.push_back({lineStart, lastFit, Width(font, size, lineStart, lastFit)});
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

glm::vec4 Lighten(glm::vec4 c, float amount) { return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), amount), c.a); }
glm::vec4 Darken(glm::vec4 c, float amount) { return glm::vec4(glm::vec3(c) * (1.0f - amount), c.a); }

// A scene picture the build has no file for: a tile of the picture's own
// colours (the same name, the same colours) with a play mark, so it reads as a
// picture and not as an empty panel.
void ScenePicture(ImDrawList* list, const std::string& name, ImVec2 a, ImVec2 b, const glm::vec4& tint) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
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

} // namespace

glm::vec4 TextColourOver(const glm::vec4& backdrop) {
    if (backdrop.a < 0.3f) return glm::vec4(1.0f);  // over the world: white, with a shadow
    return Luminance(glm::vec3(backdrop)) > 0.55f ? glm::vec4(0.1f, 0.1f, 0.12f, 1.0f) : glm::vec4(1.0f);
}

void DrawTextInRect(ImDrawList* list, const FontSet& fonts, std::string_view text, const Rect& rect, float size,
                    std::uint32_t colour, bool shadow) {
    if (text.empty() || rect.Empty() || size <= 0.5f) return;
    const float pad = std::min(rect.size().x, rect.size().y) * 0.06f;
    const float maxWidth = std::max(rect.size().x - 2.0f * pad, 1.0f);
    const float maxHeight = std::max(rect.size().y - pad, 1.0f);
    const float minSize = size * 0.5f;
    ImFont* font = fonts.ForSize(size);
    std::vector<Line> lines;
    for (int attempt = 0; attempt < 6; ++attempt) {
        font = fonts.ForSize(size);
        lines = Wrap(font, size, text, maxWidth);
        float widest = 0.0f;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        const float height = static_cast<float>(lines.size()) * size * 1.15f;
        const float fit = std::min(maxHeight / height, maxWidth / std::max(widest, 1.0f));
        if (fit >= 1.0f || size <= minSize) break;
        size = std::max(size * std::max(fit, 0.8f), minSize);
    }
    const float lineHeight = size * 1.15f;
    float y = rect.centre().y - static_cast<float>(lines.size()) * lineHeight * 0.5f + (lineHeight - size) * 0.5f;
    const float shadowOffset = std::max(1.0f, size * 0.06f);
    for (const Line& l : lines) {
        const float x = rect.centre().x - l.width * 0.5f;
        if (shadow) list->AddText(font, size, ImVec2(x + shadowOffset, y + shadowOffset), IM_COL32(0, 0, 0, 140), l.begin, l.end);
        list->AddText(font, size, ImVec2(x, y), colour, l.begin, l.end);
        y += lineHeight;
    }
}

void PaintUi(ImDrawList* list, const UiFrame& frame, const UiPaintState& state, const FontSet& fonts,
             gl::GlTextureCache& textures) {
    const float s = frame.canvas.scale;
    for (const UiNode& n : frame.nodes) {
        if (n.rect.Empty()) continue;
        const ImVec2 a(n.rect.min.x, n.rect.min.y), b(n.rect.max.x, n.rect.max.y);
        const bool isButton = n.button != nullptr;
        const bool disabled = isButton && !n.button->interactable;
        const float rounding = isButton ? std::min(14.0f * s, n.rect.size().y * 0.3f) : 0.0f;

        if (n.image) {
            glm::vec4 c = n.image->color;
            if (isButton) {
                if (disabled)
                    c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(Luminance(glm::vec3(c))), 0.7f) * 0.75f, c.a * 0.8f);
                else if (state.held == n.objectId)
                    c = Darken(c, 0.2f);
                else if (state.hovered == n.objectId)
                    c = Lighten(c, 0.12f);
            }
            const float fill = std::clamp(n.image->fillAmount, 0.0f, 1.0f);
            const ImVec2 fillEnd(a.x + (b.x - a.x) * fill, b.y);
            if (fill > 0.0f && c.a > 0.0f) {
                const GLuint tex = n.image->picture() ? textures.Get(n.image->picture()) : 0;
                if (tex) {
                    list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex)), a, fillEnd, ImVec2(0, 0),
                                   ImVec2(fill, 1), Colour(c));
                } else if (!n.image->scenePicture.empty()) {
                    ScenePicture(list, n.image->scenePicture, a, fillEnd, c);
                } else {
                    list->AddRectFilled(a, fillEnd, Colour(c), fill < 1.0f ? 0.0f : rounding);
                    // A light top edge and a darker bottom edge give buttons some depth.
                    if (isButton && !disabled && c.a > 0.5f) {
                        const float edge = std::max(2.0f, 5.0f * s);
                        list->AddRectFilled(ImVec2(a.x, b.y - edge), b, Colour(Darken(c, 0.3f)), rounding,
                                            ImDrawFlags_RoundCornersBottom);
                    }
                }
            }
        }
        if (state.focused == n.objectId && isButton) {
            const float grow = 4.0f * s;
            list->AddRect(ImVec2(a.x - grow, a.y - grow), ImVec2(b.x + grow, b.y + grow), IM_COL32(255, 230, 90, 255),
                          rounding + grow, 0, std::max(2.0f, 5.0f * s));
        }
        if (n.label && !n.label->text.empty()) {
            glm::vec4 tc = TextColourOver(n.backdrop);
            if (disabled || (n.parent >= 0 && frame.nodes[static_cast<std::size_t>(n.parent)].button &&
                             !frame.nodes[static_cast<std::size_t>(n.parent)].button->interactable))
                tc.a *= 0.6f;
            const bool overWorld = n.backdrop.a < 0.3f;
            DrawTextInRect(list, fonts, n.label->text, n.rect, n.label->fontSize * s, Colour(tc),
                           overWorld || tc.r > 0.5f);
        }
    }
}

} // namespace render::ui
