#include "AnimalControl/AttackControl.h"
#include "AnimalControl/FollowCamera.h"
#include "AnimalControl/PlayerAnimal.h"
#include "AnimalControl/SolidObstacle.h"
#include "GameClasses.h"
#include "Script/AnimalAttack.h"
#include "Script/AnimalAttck_Main.h"
#include "Script/AnimalController.h"
#include "Script/Breakhouse.h"
#include "Script/GameController.h"
#include "Script/ObjectBreak.h"
#include "Script/ObjectBreak2.h"
#include "Script/Rotator.h"
#include "Script/Texttyper.h"
#include "Script/WaypoinController.h"

namespace game {

void RegisterLevelClasses() {
    GameController::Describe();
    AnimalAttck_Main::Describe();
    AnimalAttack::Describe();
    Breakhouse::Describe();
    ObjectBreak::Describe();
    ObjectBreak2::Describe();
    WaypoinController::Describe();
    AnimalController::Describe();
    Rotator::Describe();
    Texttyper::Describe();
    PlayerAnimal::Describe();
    AttackControl::Describe();
    SolidObstacle::Describe();
    FollowCamera::Describe();
}

} // namespace game
