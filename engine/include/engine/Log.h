#pragma once
// The engine's log: information and error lines that the game, the engine and
// the services write, and that tests and the drive front end read back.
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

    // Lines since the last Drain, oldest first; clears them.
    static std::vector<LogLine> Drain();
    // Every line since the process started (or the last Clear), without clearing.
    static std::vector<LogLine> Snapshot();
    static void Clear();
    // Also write each line to standard error (the windowed game does).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string text);
};

} // namespace engine
