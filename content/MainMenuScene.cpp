// The menu scene: main menu, animal selection and shop, level selection.
#include "content/GameScenes.h"
#include "content/SceneKit.h"

namespace content {

void BuildMainMenu() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    Text("Title", Panel("MainPanel", canvas), "Main menu");
}

} // namespace content
