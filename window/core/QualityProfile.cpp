/*
 * Maps a quality level to fixed render settings and words the difference between two such
 * profiles. ForLevel gives what a level asks for; WhatIsCapped compares that with what is really
 * in use.
 */
#include "window/core/QualityProfile.h"

#include <algorithm>

namespace render {

QualityProfile QualityProfile::ForLevel(int level) {
    QualityProfile p;
    p.level = std::clamp(level, 0, 2);
    // The level is already clamped (7 becomes 2, -1 becomes 0), so the default case is reached by
    // level 2 alone.
    switch (p.level) {
    case 0:
        p.resolutionScale = 0.7f;
        p.msaaSamples = 0;
        p.shadowMapSize = 0;
        p.shadowTaps = 1;
        p.shadowRange = 0.0f;
        p.drawDistance = 110.0f;
        p.particles = false;
        break;
    case 1:
        p.resolutionScale = 1.0f;
        p.msaaSamples = 0;
        p.shadowMapSize = 1024;
        p.shadowTaps = 1;
        p.shadowRange = 50.0f;
        p.drawDistance = 180.0f;
        p.particles = true;
        break;
    default:
        p.resolutionScale = 1.0f;
        p.msaaSamples = 4;
        p.shadowMapSize = 2048;
        p.shadowTaps = 4;
        p.shadowRange = 70.0f;
        p.drawDistance = 260.0f;
        p.particles = true;
        break;
    }
    return p;
}

// Only multisampling and shadow map size are compared, and only reductions are reported. With 4
// samples and 2048 wanted but 2 and 0 in effect, it gives "MSAA 4x at 2x, shadows 2048 off".
std::string WhatIsCapped(const QualityProfile& wanted, const QualityProfile& effective) {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    if (effective.msaaSamples < wanted.msaaSamples)
        add("MSAA " + std::to_string(wanted.msaaSamples) + "x " +
            (effective.msaaSamples > 0 ? "at " + std::to_string(effective.msaaSamples) + "x" : std::string("off")));
    if (effective.shadowMapSize < wanted.shadowMapSize)
        add("shadows " + std::to_string(wanted.shadowMapSize) + " " +
            (effective.shadowMapSize > 0 ? "at " + std::to_string(effective.shadowMapSize) : std::string("off")));
    return out;
}

} // namespace render
