#pragma once
// Frame time, sampled once at the start of a frame so that every step of it
// sees the same values, and the device's local clock, which runs on with the
// unscaled frame time.
#include <cstdint>
#include <optional>

#include "engine/DateTime.h"

namespace engine {

class FrameClock {
public:
    // Starts a frame of `unscaledDt` seconds.
    void BeginFrame(float unscaledDt);
    // The active scene starts now: timeSinceSceneLoad counts from here.
    void MarkSceneStart() { m_sceneStartTime = m_scaledTime; }

    // Seconds, scaled: this frame's length times the time scale.
    float deltaTime() const { return m_deltaTime; }
    // Seconds, unscaled.
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float timeScale() const { return m_timeScale; }
    // Negative and not-a-number scales count as 0: scaled time never runs backwards.
    void SetTimeScale(float scale) { m_timeScale = scale > 0.0f ? scale : 0.0f; }
    // Seconds since start, scaled and unscaled.
    double scaledTime() const { return m_scaledTime; }
    double unscaledTime() const { return m_unscaledTime; }
    // Seconds, scaled, since the active scene loaded.
    double timeSinceSceneLoad() const { return m_scaledTime - m_sceneStartTime; }
    std::uint64_t frameCount() const { return m_frameCount; }

    // The device's local clock: the machine's real clock until SetClock.
    DateTime Now() const;
    void SetClock(const DateTime& now);

private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    double m_scaledTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_sceneStartTime = 0.0;
    std::uint64_t m_frameCount = 0;
    std::optional<DateTime> m_clockBase;  // device clock at m_clockBaseUnscaled
    double m_clockBaseUnscaled = 0.0;
};

} // namespace engine
