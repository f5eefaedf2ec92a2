/*
 * Reads the arguments of a replay run into a ReplayOptions in one pass from left to right,
 * stopping at the first bad one with a message for the user.
 */
#include "session/replay/ReplayOptions.h"

#include "engine/CharConv.h"

#include <charconv>
#include <cmath>

namespace replay {

namespace {
// The whole text has to be one finite number above 0 and at most `max`: "2x" fails because the
// number stops before the end of the text, "0" because the range leaves it out.
bool ParsePositive(const std::string& text, double max, double& out) {
    auto r = engine::FromChars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) && out > 0 && out <= max;
}
} // namespace

bool ReplayOptions::Parse(const std::vector<std::string>& args, ReplayOptions& out, std::string& error) {
    out = ReplayOptions();
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool hasValue = k + 1 < args.size();
        double v = 0;
        if (a == "--window") {
            out.window = true;
        } else if (a == "--full") {
            out.full = true;
        } else if (a == "--partial") {
            out.partial = true;
        } else if (a == "--speed" || a == "--until") {
            if (!hasValue) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves `k` past the value, so the loop does not read it again as an option or as the
            // file. A value such as "-1" therefore reaches the number check and is refused there
            // with the message for its option.
            const std::string& text = args[++k];
            if (a == "--speed" && !ParsePositive(text, 100.0, v)) {
                error = "bad value for --speed: " + text + " (more than 0, at most 100)";
                return false;
            }
            if (a == "--until" && !ParsePositive(text, 1e7, v)) {
                error = "bad value for --until: " + text + " (seconds of game time, more than 0)";
                return false;
            }
            (a == "--speed" ? out.speed : out.until) = v;
        } else if (a.starts_with("-")) {
            error = "unknown option " + a;
            return false;
        } else if (out.file.empty()) {
            out.file = a;
        } else {
            error = "one replay file at a time";
            return false;
        }
    }
    if (out.file.empty()) {
        error = "replay needs a file";
        return false;
    }
    return true;
}

} // namespace replay
