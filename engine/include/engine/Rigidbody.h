#pragma once
// A rigid body: makes its object's first enabled collider move under forces,
// gravity and contacts (dynamic), or follow the object's transform and push
// dynamic bodies (kinematic). After each step a dynamic body's pose is written
// back to its object; a behaviour that sets the object's transform teleports
// the body and keeps its velocity.
//
// NOTE: a Rigidbody acts only through a collider on its own object; without
// one it does nothing. Other colliders on the object follow the object's
// transform as static shapes.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/RigidbodyDef.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, spread over the next step; mass matters
    Acceleration,    // units/s^2, spread over the next step; mass ignored
    Impulse,         // newton-seconds, at once; mass matters
    VelocityChange,  // units/s, at once; mass ignored
};

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    explicit Rigidbody(const RigidbodyDef& def = DefaultRigidbodyDef());
    ~Rigidbody() override;

    // kg.
    float mass() const { return m_def.mass; }
    void SetMass(float mass);
    bool isKinematic() const { return m_def.isKinematic; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return m_def.useGravity; }
    void SetUseGravity(bool use);
    // RigidbodyConstraints bits. A frozen axis also drops velocity set along it.
    std::uint32_t constraints() const { return m_def.constraints; }
    void SetConstraints(std::uint32_t constraints);
    const RigidbodyDef& def() const { return m_def; }

    // World, units/s. A kinematic body reports how it moved over the last step.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // World, radians/s.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    // Through the centre of mass, world axes. Kinematic bodies ignore forces.
    // NOTE: Force and Acceleration act during the next step only, and are lost
    // when the body is not in the world; Impulse and VelocityChange are kept.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // A dynamic body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnWorldEnter() override;
    void OnWorldExit() override;

private:
    friend class PhysicsWorld;
    void Changed();
    bool HasBody() const;

    RigidbodyDef m_def;
    glm::vec3 m_velocity{0.0f};         // while not simulated
    glm::vec3 m_angularVelocity{0.0f};  // while not simulated
    // Its place in the world; a copy has none.
    struct Link {
        bool active = false;            // OnWorldEnter ran and OnWorldExit has not
        PhysicsWorld* world = nullptr;  // set while a collider slot simulates it
        std::int32_t slot = -1;         // that collider's slot
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
        void Detach() {
            world = nullptr;
            slot = -1;
        }
    } m_link;
};

} // namespace engine
