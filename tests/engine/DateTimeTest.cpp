// The device clock's values: date-times in the round-trip form with their
// offset, and time spans in the form [-][d.]hh:mm:ss[.fffffff].
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/DateTime.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;

TEST(DateTime, ParseAndFormatRoundTrip) {
    struct Case {
        const char* text;
        const char* roundTrip;
        int offsetMinutes;
    };
    const Case cases[] = {
        {"2026-12-23T10:00:00.0000000+01:00", "2026-12-23T10:00:00.0000000+01:00", 60},
        {"2026-12-23T10:00:00+01:00", "2026-12-23T10:00:00.0000000+01:00", 60},
        {"2026-12-23T10:00:00Z", "2026-12-23T10:00:00.0000000+00:00", 0},
        {"2026-12-23 10:00:00Z", "2026-12-23T10:00:00.0000000+00:00", 0},
        {"2026-12-23T10:00:00.5-05:30", "2026-12-23T10:00:00.5000000-05:30", -330},
        {"2026-12-23T10:00:00.1234567+14:00", "2026-12-23T10:00:00.1234567+14:00", 840},
        {"2026-12-23T10:00:00.123456789Z", "2026-12-23T10:00:00.1234567+00:00", 0},
        {"2024-02-29T23:59:59.9999999-12:00", "2024-02-29T23:59:59.9999999-12:00", -720},
        {"2000-02-29T00:00:00Z", "2000-02-29T00:00:00.0000000+00:00", 0},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.0000000+00:00", 0},
        {"9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999+00:00", 0},
        {"1969-12-31T23:59:59-00:30", "1969-12-31T23:59:59.0000000-00:30", -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->ToRoundTrip(), c.roundTrip);
        EXPECT_EQ(parsed->offsetMinutes(), c.offsetMinutes);
        const auto again = DateTime::Parse(parsed->ToRoundTrip());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->utcTicks(), parsed->utcTicks());
        EXPECT_EQ(again->offsetMinutes(), parsed->offsetMinutes());
    }
}

TEST(DateTime, OffsetsNameTheSameInstant) {
    const auto local = DateTime::Parse("2026-01-01T00:30:00+01:00");
    const auto utc = DateTime::Parse("2025-12-31T23:30:00Z");
    ASSERT_TRUE(local && utc);
    EXPECT_EQ(*local, *utc);
    EXPECT_EQ(local->WithOffset(0).ToRoundTrip(), "2025-12-31T23:30:00.0000000+00:00");
    EXPECT_EQ(utc->WithOffset(-480).ToRoundTrip(), "2025-12-31T15:30:00.0000000-08:00");
}

TEST(DateTime, NoOffsetTakesTheGivenOne) {
    const auto parsed = DateTime::Parse("2026-12-23T10:00:00", 120);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToRoundTrip(), "2026-12-23T10:00:00.0000000+02:00");
}

TEST(DateTime, ArithmeticWithSpans) {
    const auto start = DateTime::Parse("2026-12-31T23:00:00+01:00");
    ASSERT_TRUE(start);
    const DateTime later = *start + TimeSpan::FromHours(26);
    EXPECT_EQ(later.ToRoundTrip(), "2027-01-02T01:00:00.0000000+01:00");
    EXPECT_EQ((later - *start).ToString(), "1.02:00:00");
    EXPECT_EQ((*start - later).ToString(), "-1.02:00:00");
    EXPECT_EQ((later - TimeSpan::FromHours(26)), *start);
    EXPECT_LT(*start, later);
}

TEST(DateTime, InvalidTextsAreRefused) {
    const char* cases[] = {
        "",
        "2026-12-23",
        "2026-12-23T10:00",
        "2026-12-23T10:00:00+01",
        "2026-13-01T00:00:00Z",
        "2026-00-01T00:00:00Z",
        "2026-02-29T00:00:00Z",
        "1900-02-29T00:00:00Z",
        "2026-04-31T00:00:00Z",
        "2026-12-00T00:00:00Z",
        "2026-12-23T24:00:00Z",
        "2026-12-23T10:60:00Z",
        "2026-12-23T10:00:60Z",
        "0000-01-01T00:00:00Z",
        "2026-12-23X10:00:00Z",
        "2026/12/23T10:00:00Z",
        "2026-12-23T10:00:00.Z",
        "2026-12-23T10:00:00z",
        "2026-12-23T10:00:00UTC",
        "2026-12-23T10:00:00+1:00",
        "2026-12-23T10:00:00+0100",
        "2026-12-23T10:00:00+15:00",
        "2026-12-23T10:00:00+01:60",
        "2026-12-23T10:00:00+01:00 ",
        "2026-12-23T10:00:00Z\n",
        " 2026-12-23T10:00:00Z",
        "+2026-12-23T10:00:00Z",
        "2026-1a-23T10:00:00Z",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << text << "'");
        EXPECT_FALSE(DateTime::Parse(text, 0).has_value());
    }
}

TEST(TimeSpan, TextForm) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan(0), "00:00:00"},
        {TimeSpan::FromHours(26), "1.02:00:00"},
        {-TimeSpan::FromHours(26), "-1.02:00:00"},
        {TimeSpan::FromHours(24), "1.00:00:00"},
        {TimeSpan::FromHours(23), "23:00:00"},
        {TimeSpan((90061) * kSecond), "1.01:01:01"},
        {TimeSpan(kSecond * 3 / 2), "00:00:01.5000000"},
        {TimeSpan(-kSecond / 2), "-00:00:00.5000000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(-1), "-00:00:00.0000001"},
        {TimeSpan::FromHours(24 * 400), "400.00:00:00"},
        {TimeSpan(std::numeric_limits<std::int64_t>::max()), "10675199.02:48:05.4775807"},
        {TimeSpan(std::numeric_limits<std::int64_t>::min()), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.span.ToString(), c.text);
    }
}

TEST(TimeSpan, FromSecondsAndTotals) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.25).ticks(), -2'500'000);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(3).TotalHours(), 3.0);
    EXPECT_DOUBLE_EQ(TimeSpan(kSecond / 4).TotalSeconds(), 0.25);
}

} // namespace
