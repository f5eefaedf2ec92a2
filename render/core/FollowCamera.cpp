/*
 * Eases a camera pose towards a wanted one on each update. With a player the wanted pose comes
 * from Desired, fed with a yaw that is itself eased, so turns are smoothed twice. Without one it
 * frames the scene bounds, or takes the default pose when they are not valid. The pose jumps after
 * Snap and whenever a player appears or disappears.
 */
#include "render/core/FollowCamera.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
constexpr float kPi = 3.14159265358979f;

float WrapAngle(float a) {
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}
} // namespace

float YawOf(glm::vec3 forward) {
    // A vector pointing straight up or down has no heading.
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return 0.0f;
    return std::atan2(forward.x, forward.z);
}

CameraPose FollowCamera::Desired(glm::vec3 position, float yaw, float size) {
    size = std::clamp(size, 0.5f, 40.0f);
    const glm::vec3 back(-std::sin(yaw), 0.0f, -std::cos(yaw));
    CameraPose p;
    // A player of size 2 is seen from 9.2 behind and 5.5 above.
    const float distance = 2.6f * size + 4.0f;
    const float height = 1.5f * size + 2.5f;
    p.target = position + glm::vec3(0.0f, 0.6f * size, 0.0f);
    p.eye = position + back * distance + glm::vec3(0.0f, height, 0.0f);
    p.fovY = glm::radians(55.0f);
    return p;
}

void FollowCamera::Update(const SceneItems& scene, float dt) {
    CameraPose want;
    if (scene.hasPlayer) {
        const float size = scene.playerBounds.valid
                               ? std::max({scene.playerBounds.size().x, scene.playerBounds.size().y, scene.playerBounds.size().z})
                               : 1.0f;
        const float yaw = YawOf(scene.playerForward);
        if (m_snap || !m_followed) m_yaw = yaw;
        // The exponential ties the share covered to elapsed time, not to the number of frames: 0.1
        // s closes about 22% of the gap.
        const float turn = 1.0f - std::exp(-kTurnRate * std::max(dt, 0.0f));
        // Wrapping the difference turns the short way: from 3.0 to -3.0 it is about +0.28, not -6.
        m_yaw = WrapAngle(m_yaw + WrapAngle(yaw - m_yaw) * turn);
        want = Desired(scene.playerPosition, m_yaw, size);
    } else if (scene.bounds.valid) {
        // A view from the front and above that fits the whole scene.
        const glm::vec3 c = scene.bounds.centre();
        const float radius = std::max(glm::length(scene.bounds.size()) * 0.5f, 1.0f);
        want.target = c;
        want.fovY = glm::radians(50.0f);
        // Sine, not tangent: the edge of the view has to touch the sphere round the bounds, not
        // cut through it.
        const float distance = radius / std::sin(want.fovY * 0.5f);
        want.eye = c + glm::normalize(glm::vec3(0.0f, 0.45f, -1.0f)) * distance;
    } else {
        want = CameraPose{};
    }
    if (m_snap || scene.hasPlayer != m_followed) {
        m_pose = want;
    } else {
        const float k = 1.0f - std::exp(-kFollowRate * std::max(dt, 0.0f));
        m_pose.eye += (want.eye - m_pose.eye) * k;
        m_pose.target += (want.target - m_pose.target) * k;
        m_pose.fovY += (want.fovY - m_pose.fovY) * k;
    }
    m_snap = false;
    m_followed = scene.hasPlayer;
}

} // namespace render
