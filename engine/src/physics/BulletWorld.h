#pragma once
// The engine's only contact with Bullet: a collision and dynamics world whose
// bodies are described and read in glm terms. PhysicsWorld.cpp builds the
// engine's physics (slots, sync, events) on top of it.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };
enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// Sizes in world units, already scaled by the object.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float cylinder = 1.0f;        // capsule: length between the cap centres
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z
};

struct BodyDesc {
    ShapeDesc shape;
    Motion motion = Motion::Static;
    bool trigger = false;
    std::int32_t group = 1;   // broadphase filter: this body's layer bit
    std::int32_t mask = -1;   // broadphase filter: the layers it meets
    int userIndex = -1;       // handed back in Contact
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float friction = 0.5f;
    float restitution = 0.0f;
    // Dynamic bodies only.
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool useGravity = true;
    glm::vec3 linearFactor{1.0f};
    glm::vec3 angularFactor{1.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
};

// One touching pair after a step. `normal` points from b towards a.
struct Contact {
    int a = -1;
    int b = -1;
    float distance = 0.0f;  // of the deepest point; negative: overlapping
    glm::vec3 point{0.0f};  // world, on b
    glm::vec3 normal{0.0f};
};

struct Body;

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    Body* Create(const BodyDesc& desc);
    void Destroy(Body* body);

    // A small number naming the body while it lives (reused after Destroy).
    std::uint32_t Key(const Body* body) const;
    // Static and kinematic bodies, by Key: the new pose and the world box
    // around the shape there; broadphase bounds left alone (with SetBounds
    // the caller keeps loose bounds of its own that contain the shape).
    // Bullet's object gets the pose only when Bullet tests a pair of the body
    // (or before a step with dynamics), and a pair is tested only when the
    // shape boxes come within contact distance, so a move far from everything
    // touches only a compact array. Trigger pairs of spheres and capsules
    // that Bullet does not move are tested on the staged poses alone.
    void Place(std::uint32_t key, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& shapeMin,
               const glm::vec3& shapeMax);
    // World box the broadphase tests the body (by Key) by; must contain the shape.
    void SetBounds(std::uint32_t key, const glm::vec3& min, const glm::vec3& max);
    // Dynamic bodies: jumps there, keeps its velocity, wakes up.
    void Teleport(Body* body, const glm::vec3& position, const glm::quat& rotation);
    void Pose(const Body* body, glm::vec3& position, glm::quat& rotation) const;
    // False for a sleeping dynamic body, which has not moved.
    bool Awake(const Body* body) const;
    void Wake(Body* body);

    // Dynamic (and, read only, kinematic) bodies.
    glm::vec3 Velocity(const Body* body) const;
    glm::vec3 AngularVelocity(const Body* body) const;
    void SetVelocity(Body* body, const glm::vec3& v);
    void SetAngularVelocity(Body* body, const glm::vec3& w);
    void ApplyForce(Body* body, const glm::vec3& f);
    void ApplyImpulse(Body* body, const glm::vec3& j);
    void ApplyTorque(Body* body, const glm::vec3& t);
    void ApplyTorqueImpulse(Body* body, const glm::vec3& j);

    void SetGravity(const glm::vec3& g);

    // One step of `dt` seconds: the full dynamics when a dynamic body exists,
    // collision detection alone otherwise.
    void Step(float dt);
    // The pairs with contact points after the last step; appends to `out`.
    void Contacts(std::vector<Contact>& out) const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    int m_dynamicCount = 0;
};

} // namespace engine::physics
