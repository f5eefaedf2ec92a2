#pragma once
// The build's four scenes, by name and build index.
namespace engine {
class Engine;
}

namespace content {

// Splash 0, MainMenu 1, GamePlay 2, GameOver 3.
void RegisterScenes(engine::Engine& engine);

void BuildSplash();
void BuildMainMenu();
void BuildGamePlay();
void BuildGameOver();

} // namespace content
