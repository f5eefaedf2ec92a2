#pragma once
// The low-poly model of one animal, named as the animal, on one object which
// the selection panel shows and hides as a whole.
#include "content/menu/AnimalRoster.h"

namespace engine {
class GameObject;
}

namespace content::menu {

engine::GameObject* BuildAnimalModel(const AnimalLook& look, engine::GameObject* parent);

} // namespace content::menu
