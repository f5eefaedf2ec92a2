#pragma once
// `rampage play`: the windowed game. Without the window build it says so and
// returns 2.
#include <string>
#include <vector>

#include "session/replay/ReplayOptions.h"

namespace render {

// The arguments after "play"; returns the process's exit status.
int Play(const std::vector<std::string>& args);
// `rampage replay FILE --window`: the recording played in the window, then its digest.
int PlayReplay(const replay::ReplayOptions& options);

} // namespace render
