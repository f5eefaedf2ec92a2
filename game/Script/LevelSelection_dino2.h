#pragma once
// The Bear family's level selection. The logic is FamilyLevelSelection's.
#include "game/Script/FamilyLevelSelection.h"

class LevelSelection_dino2 : public FamilyLevelSelection<LevelSelection_dino2> {
    ENGINE_COMPONENT(LevelSelection_dino2)
public:
    static constexpr const char* kClassName = "LevelSelection_dino2";
    static constexpr game::Family kFamily = game::Family::Bear;
    static constexpr LevelEventPrefixes kEvents{"dino2_citylv", "dino2_rurallv"};
};
