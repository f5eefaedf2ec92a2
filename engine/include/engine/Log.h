#pragma once
// The engine's log: information and error lines that the game, the engine and
// the services write, and that tests and the drive front end read back.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Thread-safe: the analytics worker thread writes here too.
class Log {
public:
    // Game texts are logged exactly as given.
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // Engine and service texts carry their subsystem: "store: ...".
    static void Info(std::string_view subsystem, std::string_view text);
    static void Error(std::string_view subsystem, std::string_view text);

    // Lines since the last Drain, oldest first; clears them. Kept only while
    // a reader has asked for every line (KeepEveryLine), as the drive front
    // end does; otherwise only the recent ring below is kept.
    static std::vector<LogLine> Drain();
    static void KeepEveryLine(bool keep);
    // The most recent lines (at most kRecentLines) since the process started
    // or the last Clear, oldest first, without clearing.
    static std::vector<LogLine> Snapshot();
    // Bounds what a long windowed session keeps in memory.
    static constexpr std::size_t kRecentLines = 4096;
    static void Clear();
    // Also write each line to standard error (the windowed game does).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string text);
};

} // namespace engine
