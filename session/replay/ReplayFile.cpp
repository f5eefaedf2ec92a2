/*
 * Sorts command lines into those that act on the game and those that do not, writes the state of
 * the services as one line, and totals a frame list in which an entry stands for `repeat` equal
 * frames.
 */
#include "session/replay/ReplayFile.h"

namespace replay {

bool ReplayFile::ChangesGame(std::string_view line) {
    const auto space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // These words count only with an argument, so a bare "press" is not a change.
    if (word == "press" || word == "call" || word == "setpref" || word == "delpref" || word == "teleport" ||
        word == "clock")
        return !rest.empty();
    if (word == "pause" || word == "resume" || word == "attack") return rest.empty();
    if (word == "timescale") return !rest.empty();
    // Queries such as "ads screen" and "ads banners" fall outside this list.
    if (word == "ads")
        return rest == "finish" || rest == "close" || rest.starts_with("failshow ") || rest.starts_with("fill ") ||
               rest.starts_with("click ");
    if (word == "consent") return rest.starts_with("answer ");
    return false;
}

std::string ReplayFile::ServicesState(const std::string& adsScreen, const std::string& banners, const std::string& consent) {
    return "ads " + adsScreen + " | " + banners + " | consent " + consent;
}

std::uint64_t ReplayFile::FrameCount() const {
    std::uint64_t n = 0;
    for (const ReplayFrame& f : frames) n += f.repeat;
    return n;
}

double ReplayFile::Seconds() const {
    double s = 0.0;
    // Widened to double before multiplying: dt 0.5 repeated 4 times adds 2 seconds.
    for (const ReplayFrame& f : frames) s += static_cast<double>(f.dt) * f.repeat;
    return s;
}

} // namespace replay
