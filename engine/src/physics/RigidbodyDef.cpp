/*
 * Fills in and checks rigid body settings. The clamps in ValidatedRigidbodyDef repeat the asserted
 * ranges, so the returned copy is in range even where execution goes on past an assert, and the
 * caller's def is left as it was.
 */
#include "engine/RigidbodyDef.h"

#include "engine/Assert.h"

#include <algorithm>

namespace engine {

RigidbodyDef DefaultRigidbodyDef() { return RigidbodyDef{}; }

RigidbodyDef ValidatedRigidbodyDef(const RigidbodyDef& def) {
    ENGINE_ASSERT(def.mass > 0.0f, "rigidbody: the mass must be positive");
    ENGINE_ASSERT(def.linearDamping >= 0.0f && def.linearDamping <= 1.0f, "rigidbody: linear damping must be 0..1");
    ENGINE_ASSERT(def.angularDamping >= 0.0f && def.angularDamping <= 1.0f, "rigidbody: angular damping must be 0..1");
    ENGINE_ASSERT((def.constraints & ~static_cast<std::uint32_t>(kFreezeAll)) == 0, "rigidbody: unknown constraint bits");
    RigidbodyDef out = def;
    // A positive mass under 1e-6 passes the assert but is raised here.
    out.mass = std::max(def.mass, 1e-6f);
    out.linearDamping = std::clamp(def.linearDamping, 0.0f, 1.0f);
    out.angularDamping = std::clamp(def.angularDamping, 0.0f, 1.0f);
    out.constraints = def.constraints & kFreezeAll;
    return out;
}

} // namespace engine
