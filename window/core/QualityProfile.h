#pragma once
// What the engine's three quality levels (QualitySettings: 0 Low, 1 Medium,
// 2 High) change in the window. Chosen so that Low stays smooth on a software
// rasteriser and High looks its best on a real GPU:
//
//   level   3D resolution   MSAA   shadows            draw distance   dust
//   Low     70 %            off    none               110 units       off
//   Medium  100 %           off    1024 map, 1 tap    180 units       on
//   High    100 %           4x     2048 map, 4 taps   260 units       on
//
// The UI and its text are always drawn at the window's full resolution. On
// a software rasteriser the renderer turns multisampling off and caps shadow
// maps at 1024 (GlSceneRenderer::Effective).
#include <string>

namespace render {

struct QualityProfile {
    int level = 2;
    float resolutionScale = 1.0f;  // 3D scene size as a fraction of the window
    int msaaSamples = 0;           // 0: off
    int shadowMapSize = 0;         // texels per side; 0: no shadows
    int shadowTaps = 1;            // percentage-closer filter taps (1 or 4)
    float shadowRange = 60.0f;     // world units around the camera target covered by the map
    float drawDistance = 200.0f;   // world units; fog reaches the sky colour here
    bool particles = true;

    // Out-of-range levels are clamped, as the engine clamps them.
    static QualityProfile ForLevel(int level);
};

// What this GPU does not give of `wanted` ("MSAA 4x off, shadows 2048 at
// 1024"), for the frame-time overlay to say why two levels look alike; empty
// when it gives everything.
std::string WhatIsCapped(const QualityProfile& wanted, const QualityProfile& effective);

} // namespace render
