#pragma once
// The Tiger family's level selection. The logic is FamilyLevelSelection's.
#include "game/Script/FamilyLevelSelection.h"

class LevelSelection_dino4 : public FamilyLevelSelection<LevelSelection_dino4> {
    ENGINE_COMPONENT(LevelSelection_dino4)
public:
    static constexpr const char* kClassName = "LevelSelection_dino4";
    static constexpr game::Family kFamily = game::Family::Tiger;
    static constexpr LevelEventPrefixes kEvents{"dino4_citylv", "dino4_rurallv"};
};
