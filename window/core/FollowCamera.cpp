#include "window/core/FollowCamera.h"

#include <algorithm>
#include <cmath>

namespace render {

CameraPose FollowCamera::Behind(glm::vec3 position, float size) {
    size = std::clamp(size, 0.5f, 40.0f);
    CameraPose p;
    p.target = position + glm::vec3(0.0f, 0.5f * size, 0.0f);
    p.eye = position + glm::vec3(0.0f, 1.8f * size + 6.0f, -(1.6f * size + 7.0f));
    p.fovY = glm::radians(55.0f);
    return p;
}

void FollowCamera::Update(const SceneItems& scene, const std::optional<SceneCamera>& camera, float dt) {
    CameraPose want;
    Mode mode;
    if (camera) {
        mode = Mode::Scene;
        want.eye = camera->position;
        // Aim where the scene's camera looks, at the player's distance when there is one.
        const float reach = scene.hasPlayer ? std::max(glm::distance(camera->position, scene.playerPosition), 1.0f) : 20.0f;
        const glm::vec3 f = glm::length(camera->forward) > 1e-6f ? glm::normalize(camera->forward) : glm::vec3(0, 0, 1);
        want.target = camera->position + f * reach;
        want.fovY = glm::radians(55.0f);
    } else if (scene.hasPlayer) {
        mode = Mode::Player;
        const glm::vec3 size = scene.playerBounds.valid ? scene.playerBounds.size() : glm::vec3(1.0f);
        want = Behind(scene.playerPosition, std::max({size.x, size.y, size.z}));
    } else {
        mode = Mode::Overview;
        if (scene.bounds.valid) {
            // From the front and above, far enough to fit the scene's bounding sphere.
            const glm::vec3 c = scene.bounds.centre();
            const float radius = std::max(glm::length(scene.bounds.size()) * 0.5f, 1.0f);
            want.target = c;
            want.fovY = glm::radians(50.0f);
            want.eye = c + glm::normalize(glm::vec3(0.0f, 0.45f, -1.0f)) * (radius / std::sin(want.fovY * 0.5f));
        }
    }
    if (m_snap || mode != m_mode) {
        m_pose = want;
    } else {
        const float k = 1.0f - std::exp(-kFollowRate * std::max(dt, 0.0f));
        m_pose.eye += (want.eye - m_pose.eye) * k;
        m_pose.target += (want.target - m_pose.target) * k;
        m_pose.fovY += (want.fovY - m_pose.fovY) * k;
    }
    m_snap = false;
    m_mode = mode;
}

} // namespace render
