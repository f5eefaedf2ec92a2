#pragma once
// An axis-aligned box in its object's space, centred on center().
#include "engine/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    explicit BoxCollider(const ColliderDef& def = DefaultColliderDef()) : Collider(def) {}

    // Edge lengths, object space, units.
    const glm::vec3& size() const { return m_def.size; }
    void SetSize(const glm::vec3& size);

private:
    Shape shape() const override { return Shape::Box; }
};

} // namespace engine
