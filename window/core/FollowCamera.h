#pragma once
// The 3D camera. In a level it sits behind and above the player animal with
// a fixed heading (looking towards +z), as the animal's controller reads the
// stick in that frame: up on the stick is up the screen. It looks well ahead,
// leads where the animal runs, fades what stands between it and the animal
// and pulls in out of any building it would sit in. Without a player it eases
// after the scene's camera object (tagged "MainCamera"), so menus keep their
// framing; with neither it frames everything the scene draws.
#include <optional>

#include <glm/glm.hpp>

#include "window/core/MeshLibrary.h"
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
    // Degrees the level view looks down: steep enough to see round the
    // animal, flat enough to show the street ahead.
    static constexpr float kPitchDegrees = 38.0f;
    static constexpr float kLevelFovDegrees = 52.0f;
    // Seconds of lead: the view aims where the animal will be this soon.
    static constexpr float kLeadTime = 0.45f;
    // Alpha of what stands between the camera and the animal.
    static constexpr float kFadeAlpha = 0.2f;
    // Seconds a shake takes to die away.
    static constexpr float kShakeTime = 0.4f;

    // Moves towards this frame's view; `dt` in unscaled seconds. The first
    // call after Snap (or ever) jumps there at once. In a level, the items
    // between the camera and the animal are faded in `scene` for this frame;
    // `meshes` gives their boxes.
    void Update(SceneItems& scene, const MeshLibrary& meshes, const std::optional<SceneCamera>& camera, float dt);
    void Snap() { m_snap = true; }
    // A short shake of about `strength` units that dies away over kShakeTime.
    void Shake(float strength);
    const CameraPose& pose() const { return m_pose; }

    // Where the camera would like to be for a player of `size` (its bounds'
    // largest side) standing at `position`, before any lead.
    static CameraPose Behind(glm::vec3 position, float size);

private:
    enum class Mode { Scene, Player, Overview };
    void FollowPlayer(const SceneItems& scene, float dt, bool jump);
    void KeepInSight(SceneItems& scene, const MeshLibrary& meshes, float dt, bool jump);
    void ApplyShake(float dt);

    CameraPose m_pose;    // what is drawn: the eased view, pulled in and shaken
    CameraPose m_eased;   // the eased view alone
    Mode m_mode = Mode::Overview;
    bool m_snap = true;

    // The level view: a critically damped focus point, the lead and the size it frames.
    glm::vec3 m_focus{0.0f}, m_focusVelocity{0.0f}, m_lastFocusGoal{0.0f};
    glm::vec3 m_lastPlayer{0.0f};
    glm::vec3 m_lead{0.0f};
    float m_size = 1.0f;
    float m_pull = 1.0f;  // share of the full distance the eye keeps, below 1 when pulled in

    float m_shake = 0.0f;     // strength of the shake in hand
    float m_shakeAge = 0.0f;  // seconds since it began
    float m_clock = 0.0f;     // seconds of updates, for the shake's wobble
};

} // namespace render
