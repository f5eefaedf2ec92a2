#include "GameClasses.h"

#include "AdsManager.h"
#include "Script/AnimalAttack.h"
#include "Script/Dino2Selection.h"
#include "Script/Dino3Selection.h"
#include "Script/Dino4Selection.h"
#include "Script/DinoSelection.h"
#include "Script/GameController.h"
#include "Script/SplashMenu.h"
#include "engine/EngineClasses.h"

namespace game {

void RegisterClasses() {
    engine::RegisterEngineClasses();
    AdsManager::Describe();
    AnimalAttack::Describe();
    DinoSelection::Describe();
    Dino2Selection::Describe();
    Dino3Selection::Describe();
    Dino4Selection::Describe();
    GameController::Describe();
    SplashMenu::Describe();
}

} // namespace game
