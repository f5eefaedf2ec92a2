#pragma once
// Where the player hears from: the camera. A sound at the camera's target
// (the player) plays at full loudness and centred; one to the side leans to
// that side; one further away is quieter, and past far it is silent.
#include <optional>

#include <glm/glm.hpp>

namespace render {

struct StereoGain {
    float left = 0.70710678f;
    float right = 0.70710678f;
};

class SoundListener {
public:
    static constexpr float kFar = 6.0f;     // in camera distances: from here it fades out...
    static constexpr float kSilent = 9.0f;  // ...to nothing here
    static constexpr float kWidth = 0.8f;   // how far to one side a sound may lean (1: all of it)

    // The camera's eye and what it looks at (the view is left-handed: +x is
    // to the right of a camera looking along +z).
    void Set(glm::vec3 eye, glm::vec3 target);

    // The gains of a sound from `at`; without a place it plays centred.
    StereoGain GainsFor(const std::optional<glm::vec3>& at) const;

private:
    glm::vec3 m_eye{0.0f};
    glm::vec3 m_right{1.0f, 0.0f, 0.0f};
    float m_reference = 1.0f;  // the eye's distance to its target
};

} // namespace render
