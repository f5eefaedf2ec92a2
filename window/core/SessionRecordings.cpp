#include "window/core/SessionRecordings.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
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
    for (std::size_t k = 0; k + keep < files.size(); ++k) std::filesystem::remove(files[k], ec);
}

std::filesystem::path SessionRecordings::FromSetting(const app::SessionOptions& session) {
    const auto kept = Kept();
    if (!kept) return {};
    const std::filesystem::path dir = session.dataDir.empty() ? app::GameSession::DefaultDataDir() : session.dataDir;
    const std::filesystem::path folder = dir / kFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Prune(folder, *kept - 1);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return folder / ("session-" + std::string(stamp) + "-" + std::to_string(::getpid()) + ".replay");
}

} // namespace render
