#include "engine/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    m_def.radius = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    m_def.height = height;
    Changed();
}

void CapsuleCollider::SetDirection(Axis axis) {
    m_def.direction = axis;
    Changed();
}

} // namespace engine
