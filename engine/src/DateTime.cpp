/*
 * Converts between date text, calendar dates and counts of 100-nanosecond ticks. A DateTime holds
 * UTC ticks since 0001-01-01 plus an offset in minutes, and local time is their sum. Parse and
 * SystemNow build their results through FromUtcTicks, which keeps offset and local time in range,
 * and ToRoundTrip writes the layout that Parse reads. The day-number helpers count from 1970, so
 * callers shift by kUnixEpochDays.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
constexpr std::int64_t kTicksPerDay = 86400LL * TimeSpan::kTicksPerSecond;
constexpr std::int64_t kTicksPerMinute = 60LL * TimeSpan::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719162;

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from 1 March, which puts the leap day last. January and February therefore
    // belong to the year before.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, the formula gives the days before each month: 0, 31, 61, 92 and so
    // on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 era is 4 and doe is 135080, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365: day 135080 of the era gives year 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Reverses the month formula of DaysFromCivil: day 306 gives month 10 counted from March,
    // which is January, and d is 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

int SystemOffsetMinutes(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    // tm_gmtoff is in seconds east of UTC.
    return std::clamp(static_cast<int>(local.tm_gmtoff / 60), -DateTime::kMaxOffsetMinutes, DateTime::kMaxOffsetMinutes);
}

// Fails if the field would run past the end or holds a non-digit; out may then hold a partial
// number.
bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char c = s[pos + k];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}
} // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
    const double ticks = s * kTicksPerSecond;
    // Casting NaN or an out-of-range double to an integer is undefined, so these cases must leave
    // before the cast at the end. That cast drops any part of a tick.
    if (std::isnan(ticks)) return TimeSpan();
    // 2^63 itself is the first double beyond the int64 range.
    if (ticks >= 9223372036854775808.0) return TimeSpan(detail::kTicksMax);
    if (ticks <= -9223372036854775808.0) return TimeSpan(detail::kTicksMin);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    // The magnitude in unsigned arithmetic: negating the most negative span overflows.
    std::uint64_t t = m_ticks < 0 ? 0 - static_cast<std::uint64_t>(m_ticks) : static_cast<std::uint64_t>(m_ticks);
    std::string out;
    if (m_ticks < 0) out += '-';
    constexpr std::uint64_t kDay = kTicksPerDay, kHour = 3600 * kTicksPerSecond, kMinute = kTicksPerMinute,
                            kSec = kTicksPerSecond;
    const std::uint64_t days = t / kDay;
    t %= kDay;
    const std::uint64_t hours = t / kHour;
    t %= kHour;
    const std::uint64_t minutes = t / kMinute;
    t %= kMinute;
    const std::uint64_t seconds = t / kSec;
    const std::uint64_t fraction = t % kSec;
    char buf[64];
    // Days appear only when there are any: 26 hours give "1.02:00:00", and minus 90.5 seconds give
    // "-00:01:30.5000000".
    if (days) out += std::to_string(days) + ".";
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(hours), static_cast<long long>(minutes),
                  static_cast<long long>(seconds));
    out += buf;
    if (fraction) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        out += buf;
    }
    return out;
}

DateTime DateTime::FromUtcTicks(std::int64_t utcTicks, int offsetMinutes) {
    DateTime d;
    d.m_offsetMinutes = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
    const std::int64_t offsetTicks = d.m_offsetMinutes * kTicksPerMinute;
    // The local time is clamped, not the UTC time, since it is what gets printed. With offset -60
    // and 0 UTC ticks, local would be an hour below zero; it becomes 0 and UTC one hour.
    const std::int64_t local = std::clamp<std::int64_t>(detail::SaturatingAdd(utcTicks, offsetTicks), 0, kMaxLocalTicks);
    d.m_utcTicks = local - offsetTicks;
    return d;
}

DateTime DateTime::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    return FromUtcTicks(unixTicks + kUnixEpochDays * kTicksPerDay, SystemOffsetMinutes(system_clock::to_time_t(now)));
}

std::optional<DateTime> DateTime::Parse(std::string_view s, std::optional<int> defaultOffsetMinutes) {
    int year, month, day, hour, minute, second;
    // The size test comes before the first direct index, so the separators can be read without
    // further checks.
    if (!Digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, month) || s[7] != '-' ||
        !Digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, hour) || s[13] != ':' ||
        !Digits(s, 14, 2, minute) || s[16] != ':' || !Digits(s, 17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59 || year < 1) return std::nullopt;
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table allows 29 days in February, so other years are turned down separately.
    if (day > kMonthDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    std::size_t pos = 19;
    std::int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Digits past the seventh are read but dropped, without rounding.
            if (digits < 7) fraction = fraction * 10 + (s[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" becomes 5000000.
        for (int k = digits; k < 7; ++k) fraction *= 10;
    }
    const std::int64_t localTicks = (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays) * kTicksPerDay +
                                    ((hour * 60LL + minute) * 60 + second) * TimeSpan::kTicksPerSecond + fraction;
    int offset = 0;
    // What follows the seconds must be nothing, "Z" or a signed hh:mm offset, and it must reach
    // the end of the text.
    if (pos == s.size()) {
        if (defaultOffsetMinutes) {
            // Clamped here, so that the local time stays as written.
            offset = std::clamp(*defaultOffsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
        } else {
            // Local time of this machine at about that moment.
            const std::int64_t unixSeconds = (localTicks / TimeSpan::kTicksPerSecond) - kUnixEpochDays * 86400;
            offset = SystemOffsetMinutes(static_cast<std::time_t>(unixSeconds));
        }
    } else if (s[pos] == 'Z' && pos + 1 == s.size()) {
        offset = 0;
    } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
        int oh, om;
        if (!Digits(s, pos + 1, 2, oh) || !Digits(s, pos + 4, 2, om) || om > 59 || oh * 60 + om > kMaxOffsetMinutes)
            return std::nullopt;
        // "-05:30" gives -330.
        offset = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // UTC is local time minus the offset: 12:00 at +02:00 is 10:00 UTC.
    return FromUtcTicks(localTicks - offset * kTicksPerMinute, offset);
}

std::string DateTime::ToRoundTrip() const {
    const std::int64_t local = m_utcTicks + m_offsetMinutes * kTicksPerMinute;
    std::int64_t days = local / kTicksPerDay;
    std::int64_t rest = local % kTicksPerDay;
    // Rounds toward the earlier day, so that the time of day is not negative.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days - kUnixEpochDays, y, m, d);
    const std::int64_t secs = rest / TimeSpan::kTicksPerSecond;
    const std::int64_t fraction = rest % TimeSpan::kTicksPerSecond;
    // The sign is printed on its own; dividing -330 directly would put a second minus into the
    // minutes.
    const int off = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02d:%02d", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60),
                  static_cast<long long>(fraction), m_offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

} // namespace engine
