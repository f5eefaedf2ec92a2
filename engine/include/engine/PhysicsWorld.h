#pragma once
// The physics of one engine, on Bullet: colliders and rigid bodies, stepped at
// a fixed rate inside the frame, with trigger and collision events.
//
// Each frame (step 4) the engine hands over the frame's scaled time; the world
// runs as many fixed steps as fit (none at time scale 0, at most
// maxSubSteps()). Before each step the poses of objects that behaviours moved
// are copied into Bullet; after it dynamic bodies are written back, the step's
// touching and overlapping pairs are compared with the last step's, and the
// Enter/Exit callbacks run (see Collider.h).
//
// Layers: every collider has one of 32 layers; a symmetric 32 x 32 matrix says
// which layers meet. Pairs whose layers do not meet are never tested, so keep
// the matrix tight when there are many colliders. All layers meet by default.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Runs the fixed steps that fit in `scaledDt` and delivers their events.
    void Step(float scaledDt);

    // ---- Settings --------------------------------------------------------
    // Seconds of scaled time per step; 1/60 by default.
    float fixedTimeStep() const;
    void SetFixedTimeStep(float seconds);
    // Steps one frame may run; time beyond them is dropped, so a slow frame
    // slows the game down instead of spiralling. 8 by default.
    int maxSubSteps() const;
    void SetMaxSubSteps(int steps);
    // Units/s^2; (0, -9.81, 0) by default.
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // ---- Layers ----------------------------------------------------------
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // `layer` meets exactly the layers whose bits are set in `mask`; the
    // other layers' rows change with it, so the matrix stays symmetric.
    void SetLayerMask(int layer, std::uint32_t mask);
    std::uint32_t layerMask(int layer) const;

    // ---- State -----------------------------------------------------------
    // Fixed steps run since the world was made.
    std::uint64_t stepCount() const;
    // Colliders in the world now.
    std::size_t colliderCount() const;
    // Pairs touching or overlapping after the last step.
    std::size_t pairCount() const;

private:
    friend class Collider;
    friend class GameObject;
    friend class Rigidbody;
    struct Impl;
    enum class Push { Force, Impulse, Torque, TorqueImpulse };

    // Hooks of the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // A collider destroyed while still in the world: removed without events.
    void ForgetCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    // The object (or one above it) moved since the last step: its slots are synced at the next.
    void ObjectMoved(GameObject& object);
    void RigidbodyChanged(Rigidbody& body);
    void ForgetRigidbody(Rigidbody& body);
    // By the slot of the collider a Rigidbody simulates.
    Rigidbody* SlotRigidbody(int slot) const;
    glm::vec3 BodyVelocity(int slot, bool angular) const;
    void SetBodyVelocity(int slot, const glm::vec3& velocity, bool angular);
    void PushBody(int slot, const glm::vec3& amount, Push how);
    bool BodySleeping(int slot) const;
    void WakeBody(int slot);

    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
