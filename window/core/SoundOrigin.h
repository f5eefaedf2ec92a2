#pragma once
// Where a played clip comes from. The engine names only the object whose
// audio source played it; of the live objects of that name that stand in the
// world (they have a collider), the one nearest `near` (the player, who set
// it off) is taken. Other sources (a scene's controller or music) have no place.
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace render {

std::optional<glm::vec3> SoundOrigin(const engine::Engine& engine, const std::string& object, glm::vec3 near);

} // namespace render
