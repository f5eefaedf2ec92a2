#include "GameClasses.h"
#include "Script/Dino2Selection.h"
#include "Script/Dino3Selection.h"
#include "Script/Dino4Selection.h"
#include "Script/DinoSelection.h"
#include "Script/SplashMenu.h"

namespace game {

void RegisterFrontEndClasses() {
    SplashMenu::Describe();
    DinoSelection::Describe();
    Dino2Selection::Describe();
    Dino3Selection::Describe();
    Dino4Selection::Describe();
}

} // namespace game
