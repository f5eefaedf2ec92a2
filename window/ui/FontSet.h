#pragma once
// The UI's fonts in Dear ImGui's atlas: DejaVu Sans Bold at a few sizes for
// the game's text (each label drawn from the nearest size at or above its
// own, so text stays sharp from small captions to titles) and DejaVu Sans for
// the frame-time overlay and dialogs' small print.
#include <vector>

struct ImFont;

namespace render::ui {

class FontSet {
public:
    // Adds the fonts to the current ImGui context's atlas; before the first frame.
    // False (and logged) when the font files are missing: ImGui's own font stands in.
    bool Load(const char* fontDir);
    // The font to draw `pixels`-high text from.
    ImFont* ForSize(float pixels) const;
    ImFont* small() const { return m_small; }

private:
    std::vector<ImFont*> m_bold;  // ascending sizes
    ImFont* m_small = nullptr;
};

} // namespace render::ui
