#pragma once
// `--level FAMILY MODE INDEX`: starts the window in a level, set up as a
// player's choices in the menu would leave it (the family flag, the selected
// animal, the level key and the mode flags), as `rampage verify-levels` does.
// Such a try of a level plays in memory unless --data-dir names a store; in
// a store on disk, which may hold a player's saves, it selects only an animal
// that the store owns.
#include "window/core/PlayOptions.h"

namespace engine {
class Engine;
}

namespace render {

// With --level and no --data-dir, the run keeps its saves in memory, so the
// player's own saves are neither read nor written.
void PrepareLevelStart(PlayOptions& options);

// Writes the choice and loads the level scene. False when the build has no
// level scene.
// `animal`: which animal it chose (0 to 2).
bool StartLevel(engine::Engine& engine, const LevelChoice& choice, int* animal = nullptr);

} // namespace render
