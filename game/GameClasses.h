#pragma once
// Describes every game class to the member registry. Call once at start-up,
// before a scene is built. Each group lives in a file of its own.
namespace game {
void RegisterClasses();

void RegisterFrontEndClasses();    // splash, menu, selection, level selection, level end
void RegisterLevelClasses();       // the level scene and the animal controller
void RegisterAdsClasses();         // ad manager, placements, review, consent
void RegisterSideFeatureClasses(); // settings, daily rewards, cross-promotion
} // namespace game
