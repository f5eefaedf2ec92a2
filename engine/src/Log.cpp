/*
 * Gathers log lines in one shared state, with a mutex held for every access. Each line joins a
 * bounded recent history, and also a pending list while KeepEveryLine is on. Drain empties the
 * pending list; Snapshot copies the history and leaves it in place.
 */
#include "engine/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> pending;  // not yet drained, while someone reads every line
    std::deque<LogLine> recent;    // the last kRecentLines lines
    bool keepEveryLine = false;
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
    // Copies the text, since the history below takes it by move.
    if (s.keepEveryLine) s.pending.push_back({level, text});
    // At the limit the oldest line goes first, so the history stays at kRecentLines.
    if (s.recent.size() == kRecentLines) s.recent.pop_front();
    s.recent.push_back({level, std::move(text)});
}

std::vector<LogLine> Log::Drain() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    // The swap hands over the whole batch without copying lines and leaves pending empty, so no
    // line is drained twice.
    out.swap(s.pending);
    return out;
}

void Log::KeepEveryLine(bool keep) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.keepEveryLine = keep;
    // Turning this off discards lines not yet drained; the recent history stays.
    if (!keep) s.pending.clear();
}

std::vector<LogLine> Log::Snapshot() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
    s.recent.clear();
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

} // namespace engine
