#pragma once
// The model a prey or prop shows is the one of the kind it counts as: a level
// may give a counted kind to a prey or prop after the scene built it (the
// kind goes to the one that starts last), and what the player eats or smashes
// must look like what its counter counts.
#include <string_view>

#include "game/Script/ObjectiveKind.h"

namespace engine {
class GameObject;
}

namespace content::level {

// The model a prey or prop of `kind` is built with; people come in several
// varieties, all named "Person" and a letter, and this is the first.
std::string_view ModelOfKind(game::ObjectiveKind kind);

// For the object a Look is on: the name of the model of the kind its prey or
// prop (the object itself or its parent) counts as now, when that differs
// from what the scene built; empty otherwise.
std::string_view CountedModel(const engine::GameObject& lookObject);

} // namespace content::level
