#pragma once
// Creation parameters of a collider. Start from DefaultColliderDef() and change
// what you need, so that new fields never break callers:
//   engine::ColliderDef def = engine::DefaultColliderDef();
//   def.radius = 2.0f;
//   def.isTrigger = true;
//   object->AddComponent<engine::SphereCollider>(def);
#include <glm/glm.hpp>

namespace engine {

// An object axis, for shapes that lie along one.
enum class Axis { X, Y, Z };

struct ColliderDef {
    bool isTrigger = false;    // overlaps only: reports OnTrigger*, never pushes or is pushed
    glm::vec3 center{0.0f};    // offset of the shape from the object's origin, object space, units
    int layer = 0;             // collision layer, 0..31; PhysicsWorld's layer matrix says which layers meet
    glm::vec3 size{1.0f};      // box: edge lengths, object space, units
    float radius = 0.5f;       // sphere and capsule: units
    float height = 2.0f;       // capsule: end to end, both caps included, units; less than 2 * radius is a sphere
    Axis direction = Axis::Y;  // capsule: the object axis it lies along
    float friction = 0.5f;     // Coulomb coefficient, 0 or more
    float restitution = 0.0f;  // bounciness, 0 (none) to 1 (keeps all speed)
};

// The defaults: a solid unit box / half-unit sphere / two-unit upright capsule on layer 0.
ColliderDef DefaultColliderDef();

// The one place parameters are checked: a value out of range is a programmer
// error (assertion); builds without assertions get it clamped into range.
ColliderDef ValidatedColliderDef(const ColliderDef& def);

} // namespace engine
