/*
 * Registers the engine's classes first, then the four groups of game classes.
 */
#include "game/GameClasses.h"

#include "engine/EngineClasses.h"

namespace game {

void RegisterClasses() {
    engine::RegisterEngineClasses();
    RegisterFrontEndClasses();
    RegisterLevelClasses();
    RegisterAdsClasses();
    RegisterSideFeatureClasses();
}

} // namespace game
