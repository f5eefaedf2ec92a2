#pragma once
// Creation parameters of a rigid body. Start from DefaultRigidbodyDef() and
// change what you need, so that new fields never break callers.
#include <cstdint>

namespace engine {

// Axes a body may not move along or turn about (world axes), as bit flags.
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

struct RigidbodyDef {
    float mass = 1.0f;              // kg, more than 0
    bool isKinematic = false;       // moved only through its object's transform; pushes dynamic bodies, never pushed
    bool useGravity = true;         // falls with PhysicsWorld::gravity()
    float linearDamping = 0.0f;     // fraction of linear speed lost per second, 0..1
    float angularDamping = 0.05f;   // fraction of turning speed lost per second, 0..1
    std::uint32_t constraints = kFreezeNone;  // RigidbodyConstraints bits
};

// The defaults: a dynamic 1 kg body under gravity, free on every axis.
RigidbodyDef DefaultRigidbodyDef();

// The one place parameters are checked: a value out of range is a programmer
// error (assertion); builds without assertions get it clamped into range.
RigidbodyDef ValidatedRigidbodyDef(const RigidbodyDef& def);

} // namespace engine
