#include "engine/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace engine {

namespace {
glm::vec3 FreeLinearAxes(std::uint32_t c) {
    return {(c & kFreezePositionX) ? 0.0f : 1.0f, (c & kFreezePositionY) ? 0.0f : 1.0f,
            (c & kFreezePositionZ) ? 0.0f : 1.0f};
}
glm::vec3 FreeAngularAxes(std::uint32_t c) {
    return {(c & kFreezeRotationX) ? 0.0f : 1.0f, (c & kFreezeRotationY) ? 0.0f : 1.0f,
            (c & kFreezeRotationZ) ? 0.0f : 1.0f};
}
} // namespace

Rigidbody::Rigidbody(const RigidbodyDef& def) : m_def(ValidatedRigidbodyDef(def)) {}

Rigidbody::~Rigidbody() {
    if (m_link.world) m_link.world->ForgetRigidbody(*this);
}

void Rigidbody::OnWorldEnter() {
    m_link.active = true;
    if (Engine* engine = Engine::TryCurrent()) engine->physics().RigidbodyChanged(*this);
}

void Rigidbody::OnWorldExit() {
    m_link.active = false;
    if (Engine* engine = Engine::TryCurrent()) engine->physics().RigidbodyChanged(*this);
}

void Rigidbody::Changed() {
    m_def = ValidatedRigidbodyDef(m_def);
    if (!m_link.active) return;
    if (Engine* engine = Engine::TryCurrent()) engine->physics().RigidbodyChanged(*this);
}

bool Rigidbody::HasBody() const { return m_link.world && m_link.slot >= 0; }

void Rigidbody::SetMass(float mass) {
    m_def.mass = mass;
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (m_def.isKinematic == kinematic) return;
    m_def.isKinematic = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_def.useGravity == use) return;
    m_def.useGravity = use;
    Changed();
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    if (m_def.constraints == constraints) return;
    m_def.constraints = constraints;
    m_velocity *= FreeLinearAxes(m_def.constraints);
    m_angularVelocity *= FreeAngularAxes(m_def.constraints);
    Changed();
}

glm::vec3 Rigidbody::velocity() const { return HasBody() ? m_link.world->BodyVelocity(m_link.slot, false) : m_velocity; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (m_def.isKinematic) return;
    if (HasBody())
        m_link.world->SetBodyVelocity(m_link.slot, velocity, false);
    else
        m_velocity = velocity * FreeLinearAxes(m_def.constraints);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return HasBody() ? m_link.world->BodyVelocity(m_link.slot, true) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (m_def.isKinematic) return;
    if (HasBody())
        m_link.world->SetBodyVelocity(m_link.slot, velocity, true);
    else
        m_angularVelocity = velocity * FreeAngularAxes(m_def.constraints);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (m_def.isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        if (HasBody()) m_link.world->PushBody(m_link.slot, force, PhysicsWorld::Push::Force);
        break;
    case ForceMode::Acceleration:
        if (HasBody()) m_link.world->PushBody(m_link.slot, force * m_def.mass, PhysicsWorld::Push::Force);
        break;
    case ForceMode::Impulse:
        if (HasBody())
            m_link.world->PushBody(m_link.slot, force, PhysicsWorld::Push::Impulse);
        else
            m_velocity += force / m_def.mass * FreeLinearAxes(m_def.constraints);
        break;
    case ForceMode::VelocityChange:
        if (HasBody())
            m_link.world->PushBody(m_link.slot, force * m_def.mass, PhysicsWorld::Push::Impulse);
        else
            m_velocity += force * FreeLinearAxes(m_def.constraints);
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (m_def.isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        if (HasBody()) m_link.world->PushBody(m_link.slot, torque, PhysicsWorld::Push::Torque);
        break;
    case ForceMode::Impulse:
        if (HasBody()) m_link.world->PushBody(m_link.slot, torque, PhysicsWorld::Push::TorqueImpulse);
        break;
    case ForceMode::Acceleration:
        // Inertia ignored: the turn rate gains what the next step would add.
        SetAngularVelocity(angularVelocity() + torque * Engine::Current().physics().fixedTimeStep());
        break;
    case ForceMode::VelocityChange:
        SetAngularVelocity(angularVelocity() + torque);
        break;
    }
}

bool Rigidbody::IsSleeping() const { return HasBody() && m_link.world->BodySleeping(m_link.slot); }

void Rigidbody::WakeUp() {
    if (HasBody()) m_link.world->WakeBody(m_link.slot);
}

} // namespace engine
