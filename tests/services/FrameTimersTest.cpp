// Delayed main-thread calls of the simulated services, in unscaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "services/FrameTimers.h"

namespace servicestest {
namespace frame_timers_test {

// Exercises services::FrameTimers on the fixture's engine, which it reads time from. A test hands
// After a delay and a callback, then steps frames by hand; the callback can only fire inside such
// a frame, so recorded runs and order show when delivery happened. The fixture shares the name of
// the class under test, hence the full services:: spelling.
class FrameTimers : public ServiceFixture {};

TEST_F(FrameTimers, RunsAfterTheDelayInUnscaledTimeEvenWhileTimeStands) {
    services::FrameTimers timers(Eng());
    // A scale of 0 holds scaled time still, so the call below can only come due on unscaled time.
    Eng().SetTimeScale(0.0f);
    int runs = 0;
    timers.After(0.5, [&] { ++runs; });
    Frames(29);
    EXPECT_EQ(runs, 0);
    Frames(1);  // 30 frames of 1/60 s: exactly 0.5 s
    EXPECT_EQ(runs, 1);
    Frames(5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(FrameTimers, NeverRunsWithinTheCallThatScheduledIt) {
    services::FrameTimers timers(Eng());
    std::vector<std::string> order;
    timers.After(0.0, [&] {
        order.push_back("first");
        // Already due when it is added, so a delivery that kept looping over due calls would run
        // it in this same frame.
        timers.After(0.0, [&] { order.push_back("scheduled during a delivery"); });
    });
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "scheduled during a delivery"}));
}

TEST_F(FrameTimers, DueCallsRunByDueTimeThenInSchedulingOrder) {
    services::FrameTimers timers(Eng());
    std::vector<std::string> order;
    timers.After(0.05, [&] { order.push_back("b"); });
    timers.After(0.02, [&] { order.push_back("a"); });
    timers.After(0.05, [&] { order.push_back("c"); });
    // Three frames make 0.05 s: "a" was due at 0.02, while "b" and "c" tie and keep the order of
    // their After calls.
    Frames(3);  // all three due within one frame step
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FrameTimers, PendingCallsDieWithTheirOwner) {
    int runs = 0;
    {
        services::FrameTimers timers(Eng());
        timers.After(0.0, [&] { ++runs; });
    }
    Frames(3);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace servicestest
