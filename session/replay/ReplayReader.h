#pragma once
// Reads a replay file (docs/REPLAY.md). Everything in it is checked before
// anything is played: a file of another version, a damaged, truncated or
// hostile one is refused with a message naming the line, never misread, and
// no size in it is trusted beyond the caps below.
#include <filesystem>
#include <string>
#include <string_view>

#include "session/replay/ReplayFile.h"

namespace replay {

class ReplayReader {
public:
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxLineBytes = 2u << 20;      // a base64 body of 1 MiB and its address
    static constexpr std::size_t kMaxBodyBytes = 1u << 20;      // what the HTTP client itself accepts
    static constexpr std::size_t kMaxHttpBytes = 16u << 20;     // all bodies together
    static constexpr std::uint64_t kMaxFrames = 10'000'000;     // 46 hours at 60 frames a second
    static constexpr std::size_t kMaxFrameLines = 4'000'000;
    static constexpr std::size_t kMaxEvents = 1'000'000;
    static constexpr std::size_t kMaxPrefs = 100'000;
    static constexpr float kMaxDt = 10.0f;                      // as drive's --dt

    // False with "line N: why" (or why, for the file as a whole) in *error.
    // `partial`: a file cut short (a recording whose game crashed) is read up
    // to its last whole frame line; everything in it must still be sound.
    static bool Parse(std::string_view text, ReplayFile& out, std::string* error, bool partial = false);
    // Reads at most kMaxFileBytes of the file; a longer one is refused unread.
    static bool Load(const std::filesystem::path& path, ReplayFile& out, std::string* error, bool partial = false);
};

} // namespace replay
