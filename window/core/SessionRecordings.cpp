/*
 * Turns the recording setting into a file path for a new session and makes room for it among the
 * earlier ones. FromSetting reads the count through Kept, creates the folder, has Prune delete the
 * oldest files, then builds a name from the UTC time and the process id. It only returns the path
 * and does not create the file.
 */
#include "window/core/SessionRecordings.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "session/GameSession.h"

namespace render {

std::optional<std::size_t> SessionRecordings::Kept() {
    const char* text = std::getenv(kSetting);
    if (!text || !*text) return std::nullopt;
    std::size_t n = 0;
    const std::string_view v(text);
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text must be a number above zero: "20x", "-3" and "0" all leave recording off,
    // while 80 is cut to 50 below.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n == 0) return std::nullopt;
    return std::min(n, kMaxKept);
}

void SessionRecordings::Prune(const std::filesystem::path& folder, std::size_t keep) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.starts_with("session-") && name.ends_with(".replay")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // Adding on the left keeps the unsigned sizes from wrapping when there are fewer files than
    // `keep`. With 12 files and `keep` 9, k runs from 0 to 2.
    for (std::size_t k = 0; k + keep < files.size(); ++k) std::filesystem::remove(files[k], ec);
}

std::filesystem::path SessionRecordings::FromSetting(const app::SessionOptions& session) {
    const auto kept = Kept();
    if (!kept) return {};
    const std::filesystem::path dir = session.dataDir.empty() ? app::GameSession::DefaultDataDir() : session.dataDir;
    const std::filesystem::path folder = dir / kFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // One place is left for the session about to start. Kept never gives 0, so the subtraction
    // cannot wrap.
    Prune(folder, *kept - 1);
    // To the millisecond, so that the names sort as the sessions started.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char ms[8];
    // Padded to three digits, or 45 ms would sort after 123 ms.
    std::snprintf(ms, sizeof ms, "%03d", static_cast<int>(millis));
    return folder / ("session-" + std::string(stamp) + "-" + ms + "-" + std::to_string(::getpid()) + ".replay");
}

} // namespace render
