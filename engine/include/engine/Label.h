#pragma once
// A text label of the UI.
#include <string>

#include "engine/Component.h"

namespace engine {

class Label final : public Component {
    ENGINE_COMPONENT(Label)
public:
    std::string text;
    float fontSize = 32.0f;  // pixels at the reference resolution
};

} // namespace engine
