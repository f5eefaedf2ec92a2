#pragma once
// A sphere centred on center(); a non-uniform object scale takes its largest axis.
#include "engine/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    explicit SphereCollider(const ColliderDef& def = DefaultColliderDef()) : Collider(def) {}

    // Units.
    float radius() const { return m_def.radius; }
    void SetRadius(float radius);

private:
    Shape shape() const override { return Shape::Sphere; }
};

} // namespace engine
