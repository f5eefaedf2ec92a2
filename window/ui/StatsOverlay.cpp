/*
 * Shows frame timings, draw counts, quality settings and sequence names in a small ImGui window
 * rebuilt on each call. It keeps no state of its own: the figures come from the three arguments
 * and the level names from QualitySettings. It must be called between ImGui's NewFrame and Render.
 */
#include "window/ui/StatsOverlay.h"

#include <imgui.h>

#include "engine/QualitySettings.h"

namespace render::ui {

void DrawStatsOverlay(const FrameStats& stats, const QualityProfile& quality, const StatsInfo& info) {
    const FrameSample r = stats.Recent();
    // Left of the middle, clear of the corners where games put their buttons.
    ImGui::SetNextWindowPos(ImVec2(10, ImGui::GetIO().DisplaySize.y * 0.36f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // NoInputs lets clicks pass through to what lies beneath, and NoSavedSettings keeps the window
    // out of ImGui's ini file.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##frame-times", nullptr, flags)) {
        ImGui::Text("%.1f fps   %.2f ms  (worst %.1f)", stats.RecentFps(), r.frameMs, stats.RecentWorstMs());
        ImGui::Text("update  %6.2f ms", r.updateMs);
        ImGui::Text("physics %6.2f ms", r.physicsMs);
        ImGui::Text("render  %6.2f ms", r.renderMs);
        ImGui::Separator();
        ImGui::Text("draw calls %d  (3D %d, UI %d)", info.sceneDrawCalls + info.uiDrawCalls, info.sceneDrawCalls,
                    info.uiDrawCalls);
        ImGui::Text("instances %zu", info.instances);
        const auto names = engine::QualitySettings::Names();
        // The level doubles as an index into Names(), so the two must keep the same order. Passing
        // length and pointer to %.*s needs no terminating null. Adding 0.5 before the cast rounds
        // to the nearest percent.
        ImGui::Text("quality %.*s: %d%% res, MSAA %dx, shadows %d", static_cast<int>(names[static_cast<std::size_t>(quality.level)].size()),
                    names[static_cast<std::size_t>(quality.level)].data(), static_cast<int>(quality.resolutionScale * 100.0f + 0.5f),
                    quality.msaaSamples, quality.shadowMapSize);
        if (!info.capped.empty()) ImGui::Text("this GPU leaves out: %s", info.capped.c_str());
        ImGui::Text("%dx%d  vsync %d  %s", info.width, info.height, info.vsync, info.scene.c_str());
        if (!info.glRenderer.empty()) ImGui::TextDisabled("%s", info.glRenderer.c_str());
        ImGui::Separator();
        ImGui::Text("sequences %zu", info.sequences.size());
        // A long list would cover the game: the first few say enough.
        constexpr std::size_t kShown = 8;
        for (std::size_t k = 0; k < info.sequences.size() && k < kShown; ++k)
            ImGui::TextDisabled("  %s", info.sequences[k].c_str());
        // With 11 sequences, 8 are listed and this reports 3 more. The test also keeps the
        // unsigned subtraction from wrapping on short lists.
        if (info.sequences.size() > kShown) ImGui::TextDisabled("  ... %zu more", info.sequences.size() - kShown);
    }
    // ImGui requires End after Begin even when Begin returns false, so this stays outside the if.
    ImGui::End();
}

} // namespace render::ui
