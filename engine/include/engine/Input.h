#pragma once
// Input axes ("Horizontal", "Vertical"), -1 to 1, as held this frame.
#include <string_view>

#include "engine/Engine.h"

namespace engine {

class Input {
public:
    static float GetAxis(std::string_view name) { return Engine::Current().input().GetAxis(name); }
    static void SetAxis(std::string_view name, float value) { Engine::Current().input().SetAxis(name, value); }
};

} // namespace engine
