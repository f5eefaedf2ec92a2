// Frame time, the time scale and the device clock, all moved by the frames.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Clock.h"
#include "engine/Time.h"

namespace enginetest {
namespace time_test {

class Time : public EngineFixture {};

TEST_F(Time, ScaleZeroStopsScaledTimeOnly) {
    Frames(30);
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), kDt);
    EXPECT_NEAR(engine::Time::time(), 0.5, 1e-6);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 60u);
}

TEST_F(Time, NegativeScaleStopsTime) {
    engine::Time::SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(5);
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.0);
}

TEST_F(Time, DeviceClockRunsOnWithUnscaledFrames) {
    const engine::DateTime start = engine::Clock::Now();
    EXPECT_EQ(start.ToRoundTrip(), "2026-12-23T10:00:00.0000000+01:00");

    engine::Time::SetTimeScale(0.0f);  // a paused level does not stop the clock
    Eng().RunFrames(4, 0.25f);
    EXPECT_EQ((engine::Clock::Now() - start).ticks(), engine::TimeSpan::kTicksPerSecond);

    // The device clock jumps, as when the player changes it, and runs on from there.
    const auto jumped = engine::DateTime::Parse("2027-01-01T00:00:00Z");
    Eng().SetClock(*jumped);
    Eng().RunFrames(2, 0.25f);
    EXPECT_EQ(engine::Clock::Now().ToRoundTrip(), "2027-01-01T00:00:00.5000000+00:00");
}

} // namespace
} // namespace enginetest
