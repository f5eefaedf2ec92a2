/*
 * Times a brief flash and slow-down from the frame `caught` turns true: Update restarts the clock,
 * and flash and timeScale read their curves from it.
 */
#include "window/core/CatchMoment.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace render {

bool CatchMoment::Update(bool caught, bool sceneChanged, float dt) {
    if (sceneChanged) {
        // A scene that begins already caught starts no moment.
        m_caught = caught;
        m_t = kSeconds;
        return false;
    }
    m_t = std::min(kSeconds, m_t + dt);
    const bool began = caught && !m_caught;
    m_caught = caught;
    if (began) m_t = 0.0f;
    return began;
}

float CatchMoment::flash() const {
    if (!active()) return 0.0f;
    // Halfway through, the flash is a quarter of kFlash.
    const float x = m_t / kSeconds;
    return kFlash * (1.0f - x) * (1.0f - x);
}

float CatchMoment::timeScale() const {
    if (!active()) return 1.0f;
    const float x = m_t / kSeconds;
    return kSlowest + (1.0f - kSlowest) * x * x;
}

bool CaughtBannerShown(const UiFrame& frame) {
    return std::any_of(frame.nodes.begin(), frame.nodes.end(),
                       [](const UiNode& n) { return n.object && n.label && n.object->name() == "LevelFailed"; });
}

} // namespace render
