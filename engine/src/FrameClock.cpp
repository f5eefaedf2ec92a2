/*
 * Advances scaled and unscaled time once per frame, and derives a wall clock from them.
 */
#include "engine/FrameClock.h"

namespace engine {

void FrameClock::BeginFrame(float unscaledDt) {
    m_unscaledDeltaTime = unscaledDt;
    m_deltaTime = unscaledDt * m_timeScale;
    m_unscaledTime += unscaledDt;
    m_scaledTime += m_deltaTime;
    ++m_frameCount;
}

DateTime FrameClock::Now() const {
    if (!m_clockBase) return DateTime::SystemNow();
    // A set clock follows unscaled time: ten unscaled seconds after SetClock it reads ten seconds
    // later, whatever the time scale.
    return *m_clockBase + TimeSpan::FromSeconds(m_unscaledTime - m_clockBaseUnscaled);
}

void FrameClock::SetClock(const DateTime& now) {
    m_clockBase = now;
    m_clockBaseUnscaled = m_unscaledTime;
}

} // namespace engine
