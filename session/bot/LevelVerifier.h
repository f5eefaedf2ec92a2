#pragma once
// `rampage verify-levels`: the bot plays the chosen levels headless from a
// fresh store, as a player's choice would set them up, and reports each.
#include <iosfwd>
#include <string>
#include <vector>

#include "game/Script/SaveKeys.h"

namespace app {
class GameSession;
}

namespace bot {

struct LevelRun {
    game::Family family = game::Family::Dino;
    game::Mode mode = game::Mode::City;
    int level = 0;
    bool completed = false;
    double seconds = 0.0;  // scaled, from the level's start to its outcome
    long long frames = 0;  // frames to the outcome
    int score = 0;         // prey plus prop points at the outcome
};

// What a player's choice leaves behind: the selection writes the animal and
// the family flag, the level choice the level key and the mode flags.
void ChooseLevel(game::Family family, game::Mode mode, int level, int animal);
// The same with animal level % 3, so that the levels show every animal.
void ChooseLevel(game::Family family, game::Mode mode, int level);

// Plays one level of a running session until it is completed, or failed
// (or a time limit passes).
LevelRun PlayLevel(app::GameSession& session, game::Family family, game::Mode mode, int level);

// The subcommand: parses its options, plays, prints; the exit status.
int VerifyLevels(const std::vector<std::string>& args, std::ostream& out);

} // namespace bot
