#include "window/ui/FontSet.h"

#include <filesystem>
#include <string>

#include <imgui.h>

#include "engine/Log.h"

namespace render::ui {

namespace {
// Latin with its supplement, dashes, quotes, bullets and the ellipsis,
// arrows, stars and a tick: what the game's texts and dialogs use.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2714, 0x20AC, 0x20AC, 0};
constexpr float kSizes[] = {18.0f, 28.0f, 42.0f, 64.0f, 96.0f};
} // namespace

bool FontSet::Load(const char* fontDir) {
    ImGuiIO& io = ImGui::GetIO();
    const std::string bold = std::string(fontDir) + "/DejaVuSans-Bold.ttf";
    const std::string regular = std::string(fontDir) + "/DejaVuSans.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(bold, ec) || !std::filesystem::exists(regular, ec)) {
        engine::Log::Error("render", "the DejaVu fonts are not in " + std::string(fontDir) + " (fonts-dejavu-core)");
        m_small = io.Fonts->AddFontDefault();
        m_bold = {m_small};
        return false;
    }
    io.Fonts->TexDesiredWidth = 2048;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    m_small = io.Fonts->AddFontFromFileTTF(regular.c_str(), 17.0f, &config, kRanges);
    for (float size : kSizes) {
        ImFontConfig c = config;
        // The big sizes are only ever drawn large: no need to oversample them.
        c.OversampleH = size > 40.0f ? 1 : 2;
        if (ImFont* f = io.Fonts->AddFontFromFileTTF(bold.c_str(), size, &c, kRanges)) m_bold.push_back(f);
    }
    if (!m_small || m_bold.empty()) {
        engine::Log::Error("render", "cannot load the DejaVu fonts from " + std::string(fontDir));
        m_small = io.Fonts->AddFontDefault();
        m_bold = {m_small};
        return false;
    }
    return true;
}

ImFont* FontSet::ForSize(float pixels) const {
    for (ImFont* f : m_bold)
        if (f->FontSize >= pixels * 0.9f) return f;
    return m_bold.empty() ? nullptr : m_bold.back();
}

} // namespace render::ui
