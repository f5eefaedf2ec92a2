#pragma once
// What the menu scene's builders share while the scene is built: the panels
// that the families' panels lead to and back from, and where the store's
// close button returns.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace content::menu {

struct MenuObjects {
    engine::GameObject* canvas = nullptr;
    // MenuManager.AnimalSelection: the family choice and the four families'
    // selection panels with their controllers.
    engine::GameObject* animalSelection = nullptr;
    engine::GameObject* familyChoice = nullptr;  // the four family buttons
    engine::GameObject* storePanel = nullptr;
    // The panel the store replaced, shown again when it closes.
    std::shared_ptr<engine::Handle<engine::GameObject>> storeReturn =
        std::make_shared<engine::Handle<engine::GameObject>>();
};

// Each family's button on the family choice, its selection panel (under
// animalSelection) and its level selection panel (under the canvas).
void BuildFamilies(MenuObjects& menu);

} // namespace content::menu
