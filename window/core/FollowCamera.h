#pragma once
// The 3D camera. When the scene has a camera object (tagged "MainCamera"),
// the view eases after that object's pose; else it sits behind and above the
// player animal with a fixed heading (looking towards +z), as the animal's
// controller reads the stick in that frame: up on the stick is up the
// screen. With neither, it frames everything the scene draws.
#include <optional>

#include <glm/glm.hpp>

#include "window/core/SceneCollector.h"

namespace render {

struct CameraPose {
    glm::vec3 eye{0.0f, 5.0f, -10.0f};
    glm::vec3 target{0.0f};
    float fovY = 0.96f;  // radians
};

// A scene camera object's world pose.
struct SceneCamera {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

class FollowCamera {
public:
    // How fast the view closes on where it wants to be: 1/seconds.
    static constexpr float kFollowRate = 6.0f;

    // Moves towards this frame's view; `dt` in unscaled seconds. The first
    // call after Snap (or ever) jumps there at once.
    void Update(const SceneItems& scene, const std::optional<SceneCamera>& camera, float dt);
    void Snap() { m_snap = true; }
    const CameraPose& pose() const { return m_pose; }

    // Where the camera would like to be for a player of `size` (its bounds'
    // largest side) standing at `position`.
    static CameraPose Behind(glm::vec3 position, float size);

private:
    enum class Mode { Scene, Player, Overview };
    CameraPose m_pose;
    Mode m_mode = Mode::Overview;
    bool m_snap = true;
};

} // namespace render
