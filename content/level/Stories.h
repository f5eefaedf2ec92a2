#pragma once
// The short stories typed out on the instruction panels, and the goals line
// made from a level's objectives row.
#include <string>

#include "game/Script/SaveKeys.h"

namespace content::level {

std::string LevelStory(game::Family family, game::Mode mode, int level);
std::string LevelGoals(game::Family family, game::Mode mode, int level);

} // namespace content::level
