/*
 * Ties each scene's name and build index to the function that builds it; no builder is called
 * here.
 */
#include "content/GameScenes.h"

#include "engine/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene({"Splash", 0, BuildSplash});
    engine.RegisterScene({"MainMenu", 1, BuildMainMenu});
    engine.RegisterScene({"GamePlay", 2, BuildGamePlay});
    engine.RegisterScene({"GameOver", 3, BuildGameOver});
}

} // namespace content
