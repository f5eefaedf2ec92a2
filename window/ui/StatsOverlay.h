#pragma once
// The F3 overlay: frames a second, milliseconds per frame split into update,
// physics and render, draw calls, what the quality level has set, and the
// timed sequences that are live.
#include <string>
#include <vector>

#include "window/core/FrameStats.h"
#include "window/core/QualityProfile.h"

namespace render::ui {

struct StatsInfo {
    std::size_t instances = 0;  // 3D instances drawn
    int sceneDrawCalls = 0;
    int uiDrawCalls = 0;
    int width = 0, height = 0;  // drawable pixels
    std::string scene;
    std::string glRenderer;
    int vsync = 0;
    std::vector<std::string> sequences;  // live timed sequences, "Owner.name"
    std::string capped;                  // what this GPU does not give of the level asked for
};

// Draws with ImGui inside the current frame.
void DrawStatsOverlay(const FrameStats& stats, const QualityProfile& quality, const StatsInfo& info);

} // namespace render::ui
