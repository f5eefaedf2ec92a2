#include "render/core/LevelStart.h"

#include <cstddef>

#include "Script/FamilyFlags.h"
#include "Script/SaveKeys.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace render {

bool StartLevel(engine::Engine& engine, const LevelChoice& choice) {
    const auto family = static_cast<game::Family>(choice.family - 1);
    const auto mode = static_cast<game::Mode>(choice.mode - 1);
    // NOTE: the same steps as the level verifier's choice (app/bot); keep the two alike.
    for (const game::FamilyKeys& keys : game::SaveKeys::Families) game::FamilyFlag(keys.family) = keys.family == family ? 1 : 0;
    const game::FamilyKeys& keys = game::SaveKeys::Of(family);
    const auto m = static_cast<std::size_t>(mode);
    engine::Prefs::SetInt(keys.selected, choice.index % 3);
    engine::Prefs::SetInt(keys.level[m], choice.index);
    engine::Prefs::SetInt(keys.modeFlag[0], mode == game::Mode::City ? 1 : 0);
    engine::Prefs::SetInt(keys.modeFlag[1], mode == game::Mode::Village ? 1 : 0);
    engine.SetTimeScale(1.0f);
    return engine.LoadNow("GamePlay");
}

} // namespace render
