#pragma once
// The objectives table: for each family, mode and level index, the prey kind
// and prop kind that set-up writes and the start values of the six counters.
#include <optional>

#include "game/Script/ObjectiveKind.h"
#include "game/Script/SaveKeys.h"

class LevelObjectives {
public:
    struct Row {
        int ID = 0;    // prey kind written into AnimalAttack.Instance; 0: no write
        int myID = 0;  // prop kind written into ObjectBreak.Instance; 0: no write
        int MaleDeadnumber = 0;
        int SheepDeadnumber = 0;
        int RabbiDeadnumber = 0;
        int CowDeadnumber = 0;
        int BusDeadnumber = 0;
        int BuildingDeadnumber = 0;

        // How many of a prey or prop kind the row asks for.
        int CountOf(game::ObjectiveKind kind) const;
    };

    static constexpr int kLevels = game::kLevelsPerMode;

    // None for a level index outside 0-9.
    static std::optional<Row> Find(game::Family family, game::Mode mode, int level);
};
