#pragma once
// The Gorilla family's level selection. The logic is FamilyLevelSelection's.
#include "game/Script/FamilyLevelSelection.h"

class LevelSelection_dino3 : public FamilyLevelSelection<LevelSelection_dino3> {
    ENGINE_COMPONENT(LevelSelection_dino3)
public:
    static constexpr const char* kClassName = "LevelSelection_dino3";
    static constexpr game::Family kFamily = game::Family::Gorilla;
    static constexpr LevelEventPrefixes kEvents{"dino3_citylv", "dino3_rurallv"};
};
