#include "window/core/QualityProfile.h"

#include <algorithm>

namespace render {

QualityProfile QualityProfile::ForLevel(int level) {
    QualityProfile p;
    p.level = std::clamp(level, 0, 2);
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

} // namespace render
