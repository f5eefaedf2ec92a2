#include "window/core/LevelStart.h"

#include "game/Script/SaveKeys.h"
#include "session/bot/LevelVerifier.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"

namespace render {

namespace {

constexpr int kAnimals = 3;  // per family

// The first animal of a family is every player's.
bool Owned(const engine::PreferenceStore& store, const game::FamilyKeys& keys, int animal) {
    return animal == 0 || (animal > 0 && animal < kAnimals && store.GetInt(keys.UnlockKey(animal)) == 1);
}

} // namespace

void PrepareLevelStart(PlayOptions& options) {
    if (options.level && options.shared.session.dataDir.empty()) options.shared.session.inMemory = true;
}

bool StartLevel(engine::Engine& engine, const LevelChoice& choice, int* chosen) {
    const auto family = static_cast<game::Family>(choice.family - 1);
    const auto mode = static_cast<game::Mode>(choice.mode - 1);
    const game::FamilyKeys& keys = game::SaveKeys::Of(family);
    // In memory any animal goes, to show them all; a store on disk keeps to
    // what it owns: the one asked for, else the one it had, else the first.
    int animal = choice.index % kAnimals;
    const engine::PreferenceStore& store = engine.prefs();
    if (!engine.dataDir().empty() && !Owned(store, keys, animal)) {
        const int saved = store.GetInt(keys.selected);
        animal = Owned(store, keys, saved) ? saved : 0;
    }
    if (chosen) *chosen = animal;
    bot::ChooseLevel(family, mode, choice.index, animal);
    engine.SetTimeScale(1.0f);
    return engine.LoadNow("GamePlay");
}

} // namespace render
