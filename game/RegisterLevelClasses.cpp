/*
 * Adds the classes of the level scene to the member registry: the game controller, prey, breakable
 * objects, route follower, player animal, attack and camera. Each Describe call registers one
 * class, so a new level class needs both its header and its call here. RegisterClasses runs this
 * before a scene is built.
 */
#include "game/AnimalControl/AttackControl.h"
#include "game/AnimalControl/FollowCamera.h"
#include "game/AnimalControl/PlayerAnimal.h"
#include "game/AnimalControl/SolidObstacle.h"
#include "game/GameClasses.h"
#include "game/Script/AnimalAttack.h"
#include "game/Script/AnimalAttck_Main.h"
#include "game/Script/AnimalController.h"
#include "game/Script/Breakhouse.h"
#include "game/Script/GameController.h"
#include "game/Script/ObjectBreak.h"
#include "game/Script/ObjectBreak2.h"
#include "game/Script/Rotator.h"
#include "game/Script/Texttyper.h"
#include "game/Script/WaypoinController.h"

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
