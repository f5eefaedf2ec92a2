#pragma once
// Frame time of the current engine, sampled once per frame.
#include <cstdint>

#include "engine/Engine.h"

namespace engine {

class Time {
public:
    // Seconds, scaled: this frame's length times the time scale.
    static float deltaTime() { return Engine::Current().time().deltaTime(); }
    // Seconds, unscaled.
    static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime(); }
    // 0 stops scaled time (the level's pause); 1 is normal speed.
    static float timeScale() { return Engine::Current().time().timeScale(); }
    static void SetTimeScale(float scale) { Engine::Current().time().SetTimeScale(scale); }
    // Seconds, scaled, since start.
    static double time() { return Engine::Current().time().scaledTime(); }
    // Seconds, unscaled, since start.
    static double unscaledTime() { return Engine::Current().time().unscaledTime(); }
    // Seconds, scaled, since the active scene loaded.
    static double timeSinceLevelLoad() { return Engine::Current().time().timeSinceSceneLoad(); }
    static std::uint64_t frameCount() { return Engine::Current().time().frameCount(); }
};

} // namespace engine
