// The device clock's values: date-times in the round-trip form with their
// offset, and time spans in the form [-][d.]hh:mm:ss[.fffffff].
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"

namespace date_time_test {

using engine::DateTime;
using engine::TimeSpan;

// Date-times and spans are checked through their text and their tick counts, from plain parsing up
// to the device clock of a running engine. At turns a good text into a value, and ExpectReadsBack
// sends a value through its own text again, so the limit tests also prove that a stopped value is
// still readable. Two kinds of limit are at work: spans saturate at the ends of a 64-bit count,
// while date-times stop much earlier, at the first and last local times with a four-digit year.
// Offsets are kept in minutes beside the instant, and are compared separately from it.
constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kTicksMax = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one more than that of kTicksMax, so it has no positive counterpart in 64 bits.
// The cases that negate or subtract it depend on this.
constexpr std::int64_t kTicksMin = std::numeric_limits<std::int64_t>::min();

// Meant for texts that must parse: on a refused text value() has nothing to return and throws,
// which fails the test.
DateTime At(const char* text) { return DateTime::Parse(text).value(); }

// What the "O" form writes must read back as the same instant at the same offset.
void ExpectReadsBack(const DateTime& value) {
    // The ASSERT below leaves only this helper, not the calling test, so a caller's loop goes on
    // with its next case.
    const auto again = DateTime::Parse(value.ToRoundTrip());
    ASSERT_TRUE(again.has_value()) << value.ToRoundTrip();
    EXPECT_EQ(again->utcTicks(), value.utcTicks());
    // Equal ticks alone would not do: the same instant can be written at many offsets.
    EXPECT_EQ(again->offsetMinutes(), value.offsetMinutes());
}

TEST(DateTime, ParseAndFormatRoundTrip) {
    struct Case {
        const char* text;
        const char* roundTrip;
        int offsetMinutes;
    };
    // The output form is fixed whatever the input: a T, seven fraction digits and a numeric
    // offset, so Z comes out as +00:00. Digits after the seventh are cut, not rounded: .123456789
    // gives .1234567, where rounding would give .1234568. The sign of an offset covers its minutes
    // too, so -05:30 is -(5 * 60 + 30) = -330.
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
        // Reading the written text again shows that nothing is lost between the two forms, even
        // when the first text was shorter or longer.
        const auto again = DateTime::Parse(parsed->ToRoundTrip());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->utcTicks(), parsed->utcTicks());
        EXPECT_EQ(again->offsetMinutes(), parsed->offsetMinutes());
    }
}

// 00:30 at +01:00 is 23:30 UTC on the day before, here also in the year before. Equality looks at
// the instant, and WithOffset keeps the instant while it moves the clock reading: 23:30 less 480
// minutes is 15:30.
TEST(DateTime, OffsetsNameTheSameInstant) {
    const auto local = DateTime::Parse("2026-01-01T00:30:00+01:00");
    const auto utc = DateTime::Parse("2025-12-31T23:30:00Z");
    ASSERT_TRUE(local && utc);
    EXPECT_EQ(*local, *utc);
    EXPECT_EQ(local->WithOffset(0).ToRoundTrip(), "2025-12-31T23:30:00.0000000+00:00");
    EXPECT_EQ(utc->WithOffset(-480).ToRoundTrip(), "2025-12-31T15:30:00.0000000-08:00");
}

TEST(DateTime, NoOffsetTakesTheGivenOne) {
    // The second argument is an offset in minutes for texts that carry none. The clock reading
    // stays 10:00 and is taken as local time at +02:00, so it is not shifted.
    const auto parsed = DateTime::Parse("2026-12-23T10:00:00", 120);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToRoundTrip(), "2026-12-23T10:00:00.0000000+02:00");
}

TEST(DateTime, ArithmeticWithSpans) {
    const auto start = DateTime::Parse("2026-12-31T23:00:00+01:00");
    ASSERT_TRUE(start);
    // 26 hours after 23:00 on 31 December is 01:00 on 2 January, and the sum keeps the offset of
    // the date-time it started from.
    const DateTime later = *start + TimeSpan::FromHours(26);
    EXPECT_EQ(later.ToRoundTrip(), "2027-01-02T01:00:00.0000000+01:00");
    EXPECT_EQ((later - *start).ToString(), "1.02:00:00");
    EXPECT_EQ((*start - later).ToString(), "-1.02:00:00");
    EXPECT_EQ((later - TimeSpan::FromHours(26)), *start);
    EXPECT_LT(*start, later);
}

TEST(DateTime, ArithmeticStopsAtTheFirstAndLastInstantsTheTextFormHolds) {
    struct Case {
        const char* name;
        DateTime value;
        const char* text;
    };
    // The limit applies to local time at the value's own offset. This value is only 09:59:59 in
    // UTC, yet it has less than a second left before it stops.
    const DateTime last = At("9999-12-31T23:59:59+14:00");
    const DateTime first = At("0001-01-01T00:00:00-14:00");
    const DateTime now = At("2026-12-23T10:00:00+01:00");
    // A result past either end becomes the nearest end and keeps its offset. Subtracting the most
    // negative span must land on the last instant, although negating that span does not fit in 64
    // bits. An offset is held to 14 hours either way without moving the instant: 10:00+01:00 is
    // 09:00 UTC, so asking for +15:00 gives 23:00+14:00.
    const Case cases[] = {
        {"a second past the last instant", last + TimeSpan::FromSeconds(1), "9999-12-31T23:59:59.9999999+14:00"},
        {"a tick past the last instant at UTC", At("9999-12-31T23:59:59.9999999Z") + TimeSpan(1),
         "9999-12-31T23:59:59.9999999+00:00"},
        {"a tick before the first instant", first - TimeSpan(1), "0001-01-01T00:00:00.0000000-14:00"},
        {"an hour before the first local instant east of UTC", At("0001-01-01T00:00:00+14:00") - TimeSpan::FromHours(1),
         "0001-01-01T00:00:00.0000000+14:00"},
        {"INT_MAX hours on", now + TimeSpan::FromHours(INT_MAX), "9999-12-31T23:59:59.9999999+01:00"},
        {"INT_MIN hours on", now + TimeSpan::FromHours(INT_MIN), "0001-01-01T00:00:00.0000000+01:00"},
        {"INT_MAX hours on from the last instant", last + TimeSpan::FromHours(INT_MAX), "9999-12-31T23:59:59.9999999+14:00"},
        {"INT_MIN hours on from the first instant", first + TimeSpan::FromHours(INT_MIN), "0001-01-01T00:00:00.0000000-14:00"},
        {"the longest span on", now + TimeSpan(kTicksMax), "9999-12-31T23:59:59.9999999+01:00"},
        {"the most negative span on", now + TimeSpan(kTicksMin), "0001-01-01T00:00:00.0000000+01:00"},
        {"the most negative span off", now - TimeSpan(kTicksMin), "9999-12-31T23:59:59.9999999+01:00"},
        {"the longest span off the last instant", last - TimeSpan(kTicksMax), "0001-01-01T00:00:00.0000000+14:00"},
        {"an offset past 14 hours keeps the instant", now.WithOffset(15 * 60), "2026-12-23T23:00:00.0000000+14:00"},
        {"an offset past -14 hours keeps the instant", now.WithOffset(INT_MIN), "2026-12-22T19:00:00.0000000-14:00"},
        {"from UTC ticks beyond the range", DateTime::FromUtcTicks(kTicksMax, 0), "9999-12-31T23:59:59.9999999+00:00"},
        {"the largest", DateTime::MaxValue(), "9999-12-31T23:59:59.9999999+00:00"},
        {"the smallest", DateTime::MinValue(), "0001-01-01T00:00:00.0000000+00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToRoundTrip(), c.text);
        // A stopped value must still parse, with neither its instant nor its offset changed.
        ExpectReadsBack(c.value);
    }
    // Both ends stay comparable: the difference of the two furthest apart does not overflow.
    EXPECT_EQ((At("9999-12-31T23:59:59.9999999-14:00") - At("0001-01-01T00:00:00+14:00")).ticks(),
              DateTime::kMaxLocalTicks + TimeSpan::FromHours(28).ticks());
}

TEST(DateTime, TheDeviceClockStopsAtTheLastInstant) {
    struct Case {
        const char* clock;
        int frames;  // of a quarter second
        const char* now;
    };
    // Eight quarter-second frames are two seconds, well past the one second left in the first
    // case, so the clock stops on the last tick. The last case starts at the lower end and simply
    // runs on by 2 * 0.25 = 0.5 seconds.
    const Case cases[] = {
        {"9999-12-31T23:59:59+14:00", 8, "9999-12-31T23:59:59.9999999+14:00"},
        {"9999-12-31T23:59:59.9999999Z", 1, "9999-12-31T23:59:59.9999999+00:00"},
        {"0001-01-01T00:00:00-14:00", 2, "0001-01-01T00:00:00.5000000-14:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        engine::EngineConfig config;
        config.clockStart = At(c.clock);
        engine::Engine eng(config);
        // 0.25 has an exact binary form, so the frames add up without rounding and the expected
        // text can be exact to the tick.
        eng.RunFrames(c.frames, 0.25f);
        EXPECT_EQ(engine::Clock::Now().ToRoundTrip(), c.now);
        ExpectReadsBack(engine::Clock::Now());
        // Set again by hand (the drive's clock command) it runs on, and stops, alike.
        eng.SetClock(At(c.clock));
        // The same frames from the same start must give the same text. In the last case a clock
        // that had not been set back would read one second instead of half.
        eng.RunFrames(c.frames, 0.25f);
        EXPECT_EQ(engine::Clock::Now().ToRoundTrip(), c.now);
    }
}

TEST(DateTime, InvalidTextsAreRefused) {
    // Each field is held to its range and its exact width. Calendar rules count as well: 1900 is
    // divisible by 100 but not by 400, so it has no 29 February. A fraction point needs at least
    // one digit, an offset needs two-digit hours and minutes with a colon, and nothing may stand
    // before or after the text.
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
        "2026-12-23T10:00:00+14:01",  // no zone is further from UTC than 14 hours
        "2026-12-23T10:00:00-14:59",
        "2026-12-23T10:00:00+01:60",
        "2026-12-23T10:00:00+01:00 ",
        "2026-12-23T10:00:00Z\n",
        " 2026-12-23T10:00:00Z",
        "+2026-12-23T10:00:00Z",
        "2026-1a-23T10:00:00Z",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << text << "'");
        // An offset of 0 is supplied, so a text without one is not refused for that reason:
        // "2026-12-23T10:00" fails because its seconds are missing.
        EXPECT_FALSE(DateTime::Parse(text, 0).has_value());
    }
}

TEST(TimeSpan, TextForm) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Days appear only from 24 hours on and are not padded, and a fraction appears only when it is
    // not zero, then with all seven digits. 90061 seconds are 86400 + 3600 + 60 + 1, hence
    // 1.01:01:01. The sign stands once, in front. The most negative span ends in 808 where the
    // longest ends in 807, so its digits cannot come from simply negating the count.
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

TEST(TimeSpan, ArithmeticSaturatesInsteadOfWrapping) {
    struct Case {
        const char* name;
        TimeSpan span;
        std::int64_t ticks;
    };
    // INT_MAX hours at 36,000,000,000 ticks each come to about 7.7e19, past the 64-bit limit of
    // about 9.2e18. The most whole hours that fit are 256,204,778, which must still be exact, and
    // one more must saturate. Infinity goes to an end like any oversized number, while NaN has no
    // direction and gives 0.
    const Case cases[] = {
        {"INT_MAX hours", TimeSpan::FromHours(INT_MAX), kTicksMax},
        {"INT_MIN hours", TimeSpan::FromHours(INT_MIN), kTicksMin},
        {"the most hours that fit", TimeSpan::FromHours(kTicksMax / TimeSpan::kTicksPerHour),
         kTicksMax / TimeSpan::kTicksPerHour * TimeSpan::kTicksPerHour},
        {"one hour more", TimeSpan::FromHours(kTicksMax / TimeSpan::kTicksPerHour + 1), kTicksMax},
        {"minus three hours", TimeSpan::FromHours(-3), -3 * 3600 * kSecond},
        {"a tick past the longest", TimeSpan(kTicksMax) + TimeSpan(1), kTicksMax},
        {"a tick before the most negative", TimeSpan(kTicksMin) - TimeSpan(1), kTicksMin},
        {"the longest off the most negative", TimeSpan(kTicksMin) - TimeSpan(kTicksMax), kTicksMin},
        {"the most negative off the longest", TimeSpan(kTicksMax) - TimeSpan(kTicksMin), kTicksMax},
        {"the most negative negated", -TimeSpan(kTicksMin), kTicksMax},
        {"1e300 seconds", TimeSpan::FromSeconds(1e300), kTicksMax},
        {"-1e300 seconds", TimeSpan::FromSeconds(-1e300), kTicksMin},
        {"infinite seconds", TimeSpan::FromSeconds(HUGE_VAL), kTicksMax},
        {"not a number of seconds", TimeSpan::FromSeconds(std::nan("")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.span.ticks(), c.ticks);
    }
}

TEST(TimeSpan, FromSecondsAndTotals) {
    // 1.5 seconds are 15,000,000 ticks, so one tick is 100 nanoseconds.
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.25).ticks(), -2'500'000);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(3).TotalHours(), 3.0);
    // Totals give the whole span in one unit, fractions included: 2,500,000 ticks are 0.25
    // seconds.
    EXPECT_DOUBLE_EQ(TimeSpan(kSecond / 4).TotalSeconds(), 0.25);
}

} // namespace
