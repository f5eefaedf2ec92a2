#include "Ads/ShopVideoButton.h"
#include "GameClasses.h"
#include "Script/Dino2Selection.h"
#include "Script/Dino3Selection.h"
#include "Script/Dino4Selection.h"
#include "Script/DinoSelection.h"
#include "Script/GameOver.h"
#include "Script/LevelSelection_dino.h"
#include "Script/LevelSelection_dino2.h"
#include "Script/LevelSelection_dino3.h"
#include "Script/LevelSelection_dino4.h"
#include "Script/MenuManager.h"
#include "Script/SplashMenu.h"

namespace game {

void RegisterFrontEndClasses() {
    SplashMenu::Describe();
    MenuManager::Describe();
    DinoSelection::Describe();
    Dino2Selection::Describe();
    Dino3Selection::Describe();
    Dino4Selection::Describe();
    LevelSelection_dino::Describe();
    LevelSelection_dino2::Describe();
    LevelSelection_dino3::Describe();
    LevelSelection_dino4::Describe();
    GameOver::Describe();
    // The shop's coin-video button lives on the menu's store panel.
    ShopVideoButton::Describe();
}

} // namespace game
