#pragma once
// The Dino family's level selection. The logic is FamilyLevelSelection's.
#include "game/Script/FamilyLevelSelection.h"

class LevelSelection_dino : public FamilyLevelSelection<LevelSelection_dino> {
    ENGINE_COMPONENT(LevelSelection_dino)
public:
    static constexpr const char* kClassName = "LevelSelection_dino";
    static constexpr game::Family kFamily = game::Family::Dino;
    // NOTE: the Dino family logs its Village choices under its City prefix.
    static constexpr LevelEventPrefixes kEvents{"dino1_citylv", "dino1_citylv"};
};
