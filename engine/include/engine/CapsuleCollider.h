#pragma once
// A capsule (a cylinder with two half-sphere caps) along one object axis,
// centred on center().
#include "engine/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    explicit CapsuleCollider(const ColliderDef& def = DefaultColliderDef()) : Collider(def) {}

    // Units.
    float radius() const { return m_def.radius; }
    void SetRadius(float radius);
    // End to end, both caps included, units.
    float height() const { return m_def.height; }
    void SetHeight(float height);
    Axis direction() const { return m_def.direction; }
    void SetDirection(Axis axis);

private:
    Shape shape() const override { return Shape::Capsule; }
};

} // namespace engine
