/*
 * Stores the box size, then calls Changed(), even for an equal size.
 */
#include "engine/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    m_def.size = size;
    Changed();
}

} // namespace engine
