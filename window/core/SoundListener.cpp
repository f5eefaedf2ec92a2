/*
 * Turns the camera's position and a sound's place into left and right gains, using the direction
 * and distance that Set last stored.
 */
#include "window/core/SoundListener.h"

#include <algorithm>
#include <cmath>

namespace render {

void SoundListener::Set(glm::vec3 eye, glm::vec3 target) {
    m_eye = eye;
    const glm::vec3 forward = target - eye;
    m_reference = std::max(glm::length(forward), 1.0f);
    const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    // Looking straight up or down leaves no sideways direction, so the previous one stays;
    // normalising a zero vector would give NaN.
    if (glm::length(right) > 1e-4f) m_right = glm::normalize(right);
}

StereoGain SoundListener::GainsFor(const std::optional<glm::vec3>& at) const {
    if (!at) return {};
    const glm::vec3 to = *at - m_eye;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return {};
    // Inverse distance beyond the player's, then a fade to silence.
    const float d = distance / m_reference;
    float loudness = 1.0f / std::max(d, 1.0f);
    // At d = 7.5 the fade is half: 0.133 becomes 0.067.
    if (d > kFar) loudness *= std::max(0.0f, (kSilent - d) / (kSilent - kFar));
    // Equal power across the two speakers.
    const float pan = std::clamp(glm::dot(to / distance, m_right), -1.0f, 1.0f) * kWidth;
    // Maps pan -1 to 1 onto 0 to a quarter turn. Pan 0 gives 0.707 on both sides; 0.8 gives about
    // 0.16 left and 0.99 right.
    const float angle = (pan + 1.0f) * 0.78539816f;
    return {loudness * std::cos(angle), loudness * std::sin(angle)};
}

} // namespace render
