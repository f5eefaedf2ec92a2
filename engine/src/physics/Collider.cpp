#include "engine/Collider.h"

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace engine {

Collider::Collider(const ColliderDef& def) : m_def(ValidatedColliderDef(def)) {}

Collider::~Collider() {
    if (m_link.world) m_link.world->ForgetCollider(*this);
}

void Collider::OnWorldEnter() {
    if (Engine* engine = Engine::TryCurrent()) engine->physics().AddCollider(*this);
}

void Collider::OnWorldExit() {
    if (m_link.world) m_link.world->RemoveCollider(*this);
}

void Collider::Changed() {
    m_def = ValidatedColliderDef(m_def);
    if (m_link.world) m_link.world->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (m_def.isTrigger == trigger) return;
    m_def.isTrigger = trigger;
    Changed();
}

void Collider::SetCenter(const glm::vec3& center) {
    m_def.center = center;
    Changed();
}

void Collider::SetLayer(int layer) {
    if (m_def.layer == layer) return;
    m_def.layer = layer;
    Changed();
}

void Collider::SetFriction(float friction) {
    m_def.friction = friction;
    Changed();
}

void Collider::SetRestitution(float restitution) {
    m_def.restitution = restitution;
    Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    return m_link.world ? m_link.world->SlotRigidbody(m_link.slot) : nullptr;
}

} // namespace engine
