#include "GameClasses.h"
#include "Script/AnimalAttack.h"
#include "Script/GameController.h"

namespace game {

void RegisterLevelClasses() {
    GameController::Describe();
    AnimalAttack::Describe();
}

} // namespace game
