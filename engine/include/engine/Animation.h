#pragma once
// Clip animation: plays one named clip at a time, with cross-fades.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Animation final : public Component {
    ENGINE_COMPONENT(Animation)
public:
    std::vector<std::string> clips;  // the clips it has
    std::string clip;                // the clip it plays, or fades to
    float fadeLength = 0.0f;         // seconds of the last cross-fade

    void Play(const std::string& name) { clip = name; fadeLength = 0.0f; }
    void CrossFade(const std::string& name, float seconds = 0.3f) { clip = name; fadeLength = seconds; }
};

} // namespace engine
