/*
 * Stores the radius first, so Changed() runs with the new value.
 */
#include "engine/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    m_def.radius = radius;
    Changed();
}

} // namespace engine
