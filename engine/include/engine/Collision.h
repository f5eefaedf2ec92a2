#pragma once
// What OnCollisionEnter/OnCollisionExit tell a behaviour about the other side.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// WARNING: the pointers are valid during the callback only; keep a Handle to
// hold on to the other object.
struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    GameObject* gameObject = nullptr;  // the other object
    Rigidbody* rigidbody = nullptr;    // the other collider's rigid body, or nullptr
    glm::vec3 point{0.0f};             // world, units: the deepest contact point (on exit: the last one seen)
    glm::vec3 normal{0.0f};            // world, unit length: from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // units/s: this side's velocity minus the other's, before the step
};

} // namespace engine
