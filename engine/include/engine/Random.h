#pragma once
// Seeded random choices (drive's --seed), shared by the game and the services.
#include <random>

#include "engine/Engine.h"

namespace engine {

class Random {
public:
    // A float in [min, max].
    static float Range(float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(Engine::Current().random());
    }
    // An int in [min, max) as the common engines do; min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Engine::Current().random());
    }
    // A float in [0, 1).
    static float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine::Current().random()); }
};

} // namespace engine
