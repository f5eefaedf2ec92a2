#pragma once
// `--level FAMILY MODE INDEX`: starts the window in a level, set up as a
// player's choices in the menu would leave it (the family flag, the selected
// animal, the level key and the mode flags), as `rampage verify-levels` does.
#include "render/core/PlayOptions.h"

namespace engine {
class Engine;
}

namespace render {

// Writes the choice and loads the level scene. False when the build has no
// level scene.
bool StartLevel(engine::Engine& engine, const LevelChoice& choice);

} // namespace render
