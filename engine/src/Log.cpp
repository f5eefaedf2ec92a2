#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> pending;  // not yet drained
    std::vector<LogLine> all;      // since start or Clear
    bool echo = false;
};
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, std::string(text)); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, std::string(text)); }
void Log::Info(std::string_view subsystem, std::string_view text) {
    Write(LogLevel::Info, std::string(subsystem) + ": " + std::string(text));
}
void Log::Error(std::string_view subsystem, std::string_view text) {
    Write(LogLevel::Error, std::string(subsystem) + ": " + std::string(text));
}

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "error" : "info", text.c_str());
    s.pending.push_back({level, text});
    s.all.push_back({level, std::move(text)});
}

std::vector<LogLine> Log::Drain() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    out.swap(s.pending);
    return out;
}

std::vector<LogLine> Log::Snapshot() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.all;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
    s.all.clear();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

} // namespace engine
