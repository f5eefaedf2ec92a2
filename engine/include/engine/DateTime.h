#pragma once
// A local date-time with its offset from UTC, to 100 ns, and a time span: the
// device clock's values, with the round-trip text form "O"
// (2026-12-23T10:00:00.0000000+01:00) and the span form [-][d.]hh:mm:ss[.fffffff].
// Arithmetic saturates: a span stops at its int64 ends, a date-time at the
// first or last instant the "O" form can write and read back.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
constexpr std::int64_t kTicksMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kTicksMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > kTicksMax - b) return kTicksMax;
    if (b < 0 && a < kTicksMin - b) return kTicksMin;
    return a + b;
}
constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    if (b < 0 && a > kTicksMax + b) return kTicksMax;
    if (b > 0 && a < kTicksMin + b) return kTicksMin;
    return a - b;
}
} // namespace detail

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    // Not a number reads 0.
    static TimeSpan FromSeconds(double s);
    // A saved hour count of any int32, or wider, cannot overflow the ticks.
    static constexpr TimeSpan FromHours(std::int64_t h) {
        if (h > detail::kTicksMax / kTicksPerHour) return TimeSpan(detail::kTicksMax);
        if (h < detail::kTicksMin / kTicksPerHour) return TimeSpan(detail::kTicksMin);
        return TimeSpan(h * kTicksPerHour);
    }

    constexpr std::int64_t ticks() const { return m_ticks; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    // [-][d.]hh:mm:ss[.fffffff]
    std::string ToString() const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(detail::SaturatingAdd(m_ticks, o.m_ticks)); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(detail::SaturatingSub(m_ticks, o.m_ticks)); }
    constexpr TimeSpan operator-() const { return TimeSpan(detail::SaturatingSub(0, m_ticks)); }

private:
    std::int64_t m_ticks = 0;
};

// Every value is held to what the "O" form writes and reads back: a local
// time from 0001-01-01T00:00:00 to 9999-12-31T23:59:59.9999999 and an offset
// of at most 14 hours either way. Beyond them a value stops at the end it passed.
class DateTime {
public:
    static constexpr int kMaxOffsetMinutes = 14 * 60;
    // Local ticks of 9999-12-31T23:59:59.9999999, counted from 0001-01-01.
    static constexpr std::int64_t kMaxLocalTicks = 3'155'378'975'999'999'999;

    DateTime() = default;
    // From UTC ticks since 0001-01-01 and a local offset in minutes, both
    // clamped to the range (the offset first, keeping the instant).
    static DateTime FromUtcTicks(std::int64_t utcTicks, int offsetMinutes);
    // The first and last instants, at offset 0.
    static DateTime MinValue() { return FromUtcTicks(0, 0); }
    static DateTime MaxValue() { return FromUtcTicks(kMaxLocalTicks, 0); }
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

    DateTime operator+(TimeSpan span) const {
        return FromUtcTicks(detail::SaturatingAdd(m_utcTicks, span.ticks()), m_offsetMinutes);
    }
    DateTime operator-(TimeSpan span) const {
        return FromUtcTicks(detail::SaturatingSub(m_utcTicks, span.ticks()), m_offsetMinutes);
    }
    // Within the range the difference of any two cannot overflow.
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_utcTicks - other.m_utcTicks); }
    // Instants compare by their UTC value.
    bool operator==(const DateTime& o) const { return m_utcTicks == o.m_utcTicks; }
    auto operator<=>(const DateTime& o) const { return m_utcTicks <=> o.m_utcTicks; }

private:
    std::int64_t m_utcTicks = 0;
    int m_offsetMinutes = 0;
};

} // namespace engine
