// The menu, level and level-end scenes until their content is built.
#include "content/GameScenes.h"
#include "content/SceneKit.h"

namespace content {

void BuildMainMenu() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    Text("Title", Panel("MainPanel", canvas), "Main menu");
}

void BuildGamePlay() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    Text("Title", Panel("LevelPanel", canvas), "Level");
}

void BuildGameOver() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    Text("Title", Panel("EndPanel", canvas), "Level end");
}

} // namespace content
