#pragma once
// A local date-time with its offset from UTC, to 100 ns, and a time span: the
// device clock's values, with the round-trip text form "O"
// (2026-12-23T10:00:00.0000000+01:00) and the span form [-][d.]hh:mm:ss[.fffffff].
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    static TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<std::int64_t>(s * kTicksPerSecond)); }
    static constexpr TimeSpan FromHours(std::int64_t h) { return TimeSpan(h * 3600 * kTicksPerSecond); }

    constexpr std::int64_t ticks() const { return m_ticks; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    // [-][d.]hh:mm:ss[.fffffff]
    std::string ToString() const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }

private:
    std::int64_t m_ticks = 0;
};

class DateTime {
public:
    DateTime() = default;
    // From UTC ticks since 0001-01-01 and a local offset in minutes.
    static DateTime FromUtcTicks(std::int64_t utcTicks, int offsetMinutes);
    // Parses "YYYY-MM-DDThh:mm:ss[.f{1,7}](Z|+hh:mm|-hh:mm)"; no offset means local
    // time at `defaultOffsetMinutes`.
    static std::optional<DateTime> Parse(std::string_view text, std::optional<int> defaultOffsetMinutes = std::nullopt);
    // The machine's real local time now.
    static DateTime SystemNow();

    std::int64_t utcTicks() const { return m_utcTicks; }
    int offsetMinutes() const { return m_offsetMinutes; }
    // The same instant seen at another offset.
    DateTime WithOffset(int offsetMinutes) const { return FromUtcTicks(m_utcTicks, offsetMinutes); }

    // "O": 2026-12-23T10:00:00.0000000+01:00
    std::string ToRoundTrip() const;

    DateTime operator+(TimeSpan span) const { return FromUtcTicks(m_utcTicks + span.ticks(), m_offsetMinutes); }
    DateTime operator-(TimeSpan span) const { return FromUtcTicks(m_utcTicks - span.ticks(), m_offsetMinutes); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_utcTicks - other.m_utcTicks); }
    // Instants compare by their UTC value.
    bool operator==(const DateTime& o) const { return m_utcTicks == o.m_utcTicks; }
    auto operator<=>(const DateTime& o) const { return m_utcTicks <=> o.m_utcTicks; }

private:
    std::int64_t m_utcTicks = 0;
    int m_offsetMinutes = 0;
};

} // namespace engine
