/*
 * Adds the classes of the splash screen, menu, animal and level selection and level end to the
 * member registry. Each class lists its own members in its static Describe, and this function only
 * calls them, as one step of RegisterClasses, so it has to run before a scene is built.
 */
#include "game/Ads/ShopVideoButton.h"
#include "game/GameClasses.h"
#include "game/Script/Dino2Selection.h"
#include "game/Script/Dino3Selection.h"
#include "game/Script/Dino4Selection.h"
#include "game/Script/DinoSelection.h"
#include "game/Script/GameOver.h"
#include "game/Script/LevelSelection_dino.h"
#include "game/Script/LevelSelection_dino2.h"
#include "game/Script/LevelSelection_dino3.h"
#include "game/Script/LevelSelection_dino4.h"
#include "game/Script/MenuManager.h"
#include "game/Script/SplashMenu.h"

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
