#include "engine/ColliderDef.h"

#include "engine/Assert.h"

#include <algorithm>

namespace engine {

ColliderDef DefaultColliderDef() { return ColliderDef{}; }

ColliderDef ValidatedColliderDef(const ColliderDef& def) {
    ENGINE_ASSERT(def.layer >= 0 && def.layer < 32, "collider: the layer must be 0..31");
    ENGINE_ASSERT(def.size.x >= 0.0f && def.size.y >= 0.0f && def.size.z >= 0.0f, "collider: a box size must not be negative");
    ENGINE_ASSERT(def.radius >= 0.0f, "collider: the radius must not be negative");
    ENGINE_ASSERT(def.height >= 0.0f, "collider: the capsule height must not be negative");
    ENGINE_ASSERT(def.friction >= 0.0f, "collider: friction must not be negative");
    ENGINE_ASSERT(def.restitution >= 0.0f && def.restitution <= 1.0f, "collider: restitution must be 0..1");
    ColliderDef out = def;
    out.layer = std::clamp(def.layer, 0, 31);
    out.size = glm::max(def.size, glm::vec3(0.0f));
    out.radius = std::max(def.radius, 0.0f);
    out.height = std::max(def.height, 0.0f);
    out.friction = std::max(def.friction, 0.0f);
    out.restitution = std::clamp(def.restitution, 0.0f, 1.0f);
    return out;
}

} // namespace engine
