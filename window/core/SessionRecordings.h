#pragma once
// The setting under which the window records every session:
// RAMPAGE_RECORD_SESSIONS=N keeps the last N (1 to 50) as
// replays/session-YYYYMMDD-HHMMSS-mmm-PID.replay under the data directory, so a
// player's "it broke" can be sent as a file. Unset (the default): nothing is recorded.
#include <cstddef>
#include <filesystem>
#include <optional>

namespace app {
struct SessionOptions;
}

namespace render {

class SessionRecordings {
public:
    static constexpr std::size_t kMaxKept = 50;
    static constexpr const char* kSetting = "RAMPAGE_RECORD_SESSIONS";
    static constexpr const char* kFolder = "replays";

    // How many to keep, from the setting; none when it is unset, 0 or not a number.
    static std::optional<std::size_t> Kept();
    // The file for a new session, once the older ones beyond the last
    // `kept - 1` are deleted; empty when the setting is off.
    static std::filesystem::path FromSetting(const app::SessionOptions& session);
    // Deletes all but the newest `keep` recordings in `folder` (by name, which sorts by time).
    static void Prune(const std::filesystem::path& folder, std::size_t keep);
};

} // namespace render
