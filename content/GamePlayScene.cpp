// The level scene: every level of every family and mode, laid out in advance.
#include "content/GameScenes.h"
#include "content/SceneKit.h"

namespace content {

void BuildGamePlay() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    Text("Title", Panel("LevelPanel", canvas), "Level");
}

} // namespace content
