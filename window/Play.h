#pragma once
// `rampage play`: the windowed game. Without the window build it says so and
// returns 2.
#include <string>
#include <vector>

namespace render {

// The arguments after "play"; returns the process's exit status.
int Play(const std::vector<std::string>& args);

} // namespace render
