#pragma once
// `rampage replay FILE` headless: loads the file, plays it into a session of
// its own, and prints the digest.
#include <iosfwd>
#include <memory>
#include <string>

#include "session/replay/ReplayOptions.h"

namespace app {
class GameSession;
}

namespace replay {

class ReplayPlayer;

class ReplayCommand {
public:
    // The exit status: 0 played to its end (or --until), 1 diverged, 2 not playable.
    static int RunHeadless(const ReplayOptions& options, std::ostream& out);
    // Loads the file and starts its session; null with a message when it
    // cannot be played. `makesProbe` as ReplayPlayer::Begin.
    static std::unique_ptr<app::GameSession> Start(const ReplayOptions& options, std::unique_ptr<ReplayPlayer>& player,
                                                   bool makesProbe, std::string* error);
    // Prints the end of a replay: the divergence (status 1) or the digest (0).
    static int Report(ReplayPlayer& player, app::GameSession& session, bool full, std::ostream& out);
};

} // namespace replay
