#pragma once
// The options of `rampage replay FILE [--window] [--speed X] [--until S] [--full] [--partial]`.
#include <optional>
#include <string>
#include <vector>

namespace replay {

struct ReplayOptions {
    std::string file;
    bool window = false;           // play it in the window instead of headless
    std::optional<double> speed;   // times the recorded pace; headless runs as fast as it can without it
    std::optional<double> until;   // stop after this many seconds of unscaled game time
    bool full = false;             // the digest lists every object
    bool partial = false;          // a file cut short plays to its last whole frame

    // False with a message on a bad option.
    static bool Parse(const std::vector<std::string>& args, ReplayOptions& out, std::string& error);
};

} // namespace replay
