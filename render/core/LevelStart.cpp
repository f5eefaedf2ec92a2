/*
 * Makes the level choice before loading the scene, with time at normal speed.
 */
#include "render/core/LevelStart.h"

#include "Script/SaveKeys.h"
#include "bot/LevelVerifier.h"
#include "engine/Engine.h"

namespace render {

bool StartLevel(engine::Engine& engine, const LevelChoice& choice) {
    // Choices count from 1, so family 1 becomes enum value 0.
    const auto family = static_cast<game::Family>(choice.family - 1);
    const auto mode = static_cast<game::Mode>(choice.mode - 1);
    bot::ChooseLevel(family, mode, choice.index);
    engine.SetTimeScale(1.0f);
    return engine.LoadNow("GamePlay");
}

} // namespace render
