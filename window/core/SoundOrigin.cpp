/*
 * Keeps the nearest match in one pass over the live audio sources; an empty result means that no
 * source had the name and a collider.
 */
#include "window/core/SoundOrigin.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace render {

std::optional<glm::vec3> SoundOrigin(const engine::Engine& engine, const std::string& object, glm::vec3 near) {
    std::optional<glm::vec3> best;
    float bestDistance = 0.0f;
    for (engine::Component* c : engine.LiveComponents("AudioSource")) {
        const engine::GameObject* o = c->gameObject();
        if (!o || o->name() != object || !o->GetComponent<engine::Collider>()) continue;
        const glm::vec3 at = o->position();
        const float d = glm::distance(at, near);
        // While `best` is empty the first match is taken at any distance; on a tie the earlier one
        // stays.
        if (!best || d < bestDistance) {
            best = at;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace render
