// The level-end scene.
#include "content/GameScenes.h"
#include "content/SceneKit.h"

namespace content {

void BuildGameOver() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    Text("Title", Panel("EndPanel", canvas), "Level end");
}

} // namespace content
