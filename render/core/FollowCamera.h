#pragma once
// The 3D camera: behind and above the player animal, turning with it and
// easing after it so that steering and lunges do not shake the view; or, with
// no player, framing everything the scene draws.
#include <glm/glm.hpp>

#include "render/core/SceneCollector.h"

namespace render {

struct CameraPose {
    glm::vec3 eye{0.0f, 5.0f, -10.0f};
    glm::vec3 target{0.0f};
    float fovY = 0.9f;  // radians
};

class FollowCamera {
public:
    // How fast the camera closes on where it wants to be: 1/seconds.
    static constexpr float kFollowRate = 4.0f;
    static constexpr float kTurnRate = 2.5f;

    // Moves towards the view of this frame's scene; `dt` in unscaled seconds.
    // The first call after Snap (or ever) jumps there at once.
    void Update(const SceneItems& scene, float dt);
    void Snap() { m_snap = true; }
    const CameraPose& pose() const { return m_pose; }

    // Where the camera would like to be for a player of `size` (its bounds'
    // largest side) at `position` facing yaw `yaw` (radians, 0 is +z).
    static CameraPose Desired(glm::vec3 position, float yaw, float size);

private:
    CameraPose m_pose;
    float m_yaw = 0.0f;
    bool m_snap = true;
    bool m_followed = false;  // last frame had a player
};

// Yaw of a forward vector, radians (0 is +z, +pi/2 is +x).
float YawOf(glm::vec3 forward);

} // namespace render
