// The simulated analytics service: the dependency check on a worker thread,
// the default application object and the event log.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "services/analytics/SimulatedAnalytics.h"

namespace servicestest {
namespace simulated_analytics_test {

using services::DependencyStatus;
using services::SimulatedAnalytics;

// Tests the simulated analytics service, whose dependency check crosses threads: frames on the
// main thread run the delay down and release a worker, and the worker calls the completion. State
// shared with a completion that runs is therefore atomic, or written before an atomic store that
// the test reads. Event logging and the default application object are used directly on the test's
// thread.
class SimulatedAnalyticsTest : public ServiceFixture {
protected:
    void Make(services::ServiceOptions options = {}) {
        analytics = std::make_unique<SimulatedAnalytics>(Eng(), options);
    }
    std::unique_ptr<SimulatedAnalytics> analytics;
};

TEST_F(SimulatedAnalyticsTest, CheckCompletesOnAWorkerThreadWhenTheDelayRunsOut) {
    services::ServiceOptions options;
    options.analyticsStatus = 3;
    options.analyticsDelay = 0.2f;
    Make(options);
    std::atomic<int> status{-1};
    std::thread::id completedOn;
    auto check = analytics->CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        // Stored before the status on purpose: once the main thread has read 3 from the atomic, it
        // can read this plain variable without a race.
        completedOn = std::this_thread::get_id();
        status.store(static_cast<int>(s));
    });
    ASSERT_NE(check, nullptr);
    // 11 frames are about 0.183 s, short of the 0.2 s delay, so the status must still be the -1 it
    // started with.
    Frames(11);
    EXPECT_EQ(status.load(), -1);
    // 12 frames: 0.2 s, the release; 6 more: the grace, whose last frame
    // waits for a worker that is late.
    Frames(7);
    EXPECT_EQ(status.load(), 3);
    EXPECT_NE(completedOn, std::this_thread::get_id());
    EXPECT_EQ(analytics->completionThread(), completedOn);
}

// The completion holds until the main thread has run a frame after the
// release: a service that waited for its worker in the release's frame never
// gets there.
TEST_F(SimulatedAnalyticsTest, TheFramesGoOnWhileTheCheckCompletes) {
    services::ServiceOptions options;
    options.analyticsStatus = 3;
    options.analyticsDelay = 0.2f;
    Make(options);
    std::atomic<bool> started{false};
    std::atomic<bool> frameRan{false};
    std::atomic<bool> ranAlongside{false};
    std::atomic<int> status{-1};
    analytics->CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        started = true;
        // Blocks the worker until the main thread sets the flag after a later frame. The result is
        // false if the wait gives up, which is what a service stuck in the release's frame would
        // cause.
        ranAlongside = SpinUntil(frameRan);
        status.store(static_cast<int>(s));
    });
    Frames(12);  // the release
    ASSERT_TRUE(SpinUntil(started));
    Frames(1);
    frameRan = true;
    // Starts at 1 because one frame has already run since the release, so the limit of 6 below
    // covers the whole grace. The loop's bound of 60 only stops a check that never completes from
    // hanging the test.
    int frames = 1;
    while (status.load() == -1 && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(ranAlongside) << "the worker completed while the frames went on";
    EXPECT_EQ(status.load(), 3);
    EXPECT_LE(frames, 6) << "complete by the end of the grace";
}

TEST_F(SimulatedAnalyticsTest, ACancelledCheckNeverCompletes) {
    Make();
    bool completed = false;
    auto check = analytics->CheckAndFixDependenciesAsync([&](DependencyStatus) { completed = true; });
    // Cancelled before any frame, while the default 0.2 s delay is still pending; the 30 frames
    // that follow would otherwise be enough to complete it.
    check->Cancel();
    Frames(30);
    EXPECT_FALSE(completed);
}

TEST_F(SimulatedAnalyticsTest, AServiceGoingAwayEndsItsPendingCheckWithoutCompleting) {
    Make();
    bool completed = false;
    // The returned handle is dropped here, so it is the service's destruction, not Cancel, that
    // has to end the check.
    analytics->CheckAndFixDependenciesAsync([&](DependencyStatus) { completed = true; });
    analytics.reset();
    Frames(30);
    EXPECT_FALSE(completed);
}

TEST_F(SimulatedAnalyticsTest, ThrowsWhereTheOptionsSay) {
    services::ServiceOptions start;
    start.analyticsThrowStart = true;
    Make(start);
    EXPECT_THROW(analytics->CheckAndFixDependenciesAsync([](DependencyStatus) {}), std::runtime_error);
    // The two throw options are independent: failing at the start leaves event logging working.
    EXPECT_NO_THROW(analytics->LogEvent("fine"));

    services::ServiceOptions event;
    event.analyticsThrowEvent = true;
    Make(event);
    EXPECT_THROW(analytics->LogEvent("dino1_citylv0"), std::runtime_error);
    // An event whose logging threw must not appear in the log.
    EXPECT_TRUE(analytics->DrainEvents().empty());
}

TEST_F(SimulatedAnalyticsTest, TheDefaultAppIsCreatedByTheFirstRequestOnly) {
    Make();
    EXPECT_FALSE(analytics->appCreated());
    const services::AnalyticsApp* first = &analytics->DefaultApp();
    EXPECT_TRUE(analytics->appCreated());
    // The same address shows that the second request returned the existing object.
    EXPECT_EQ(first, &analytics->DefaultApp());
}

TEST_F(SimulatedAnalyticsTest, EventsGoToTheLogAndOneJsonObjectALineToTheDataDirectory) {
    TempDir dir;
    // Must come before Make, since it replaces the engine that the service is built on.
    UseDataDir(dir.path());
    Make();
    analytics->LogEvent("dino4_rurallv7");
    analytics->LogEvent("odd \"name\"\n");
    EXPECT_EQ(analytics->DrainEvents(), (std::vector<std::string>{"dino4_rurallv7", "odd \"name\"\n"}));
    EXPECT_TRUE(analytics->DrainEvents().empty());

    const std::string file = ReadFile(dir.path() / SimulatedAnalytics::kEventsFile);
    // Both times are 0 because no frame has run on the new engine.
    EXPECT_EQ(file, "{\"event\":\"dino4_rurallv7\",\"time\":0}\n"
                    "{\"event\":\"odd \\\"name\\\"\\u000a\",\"time\":0}\n");
}

TEST_F(SimulatedAnalyticsTest, StatusNamesAreTheServicesOwn) {
    EXPECT_STREQ(services::DependencyStatusName(0), "Ready");
    EXPECT_STREQ(services::DependencyStatusName(3), "Missing");
    EXPECT_STREQ(services::DependencyStatusName(7), "OtherReason");
    // 8 lies past the last named status, 7, and gets a fallback name instead of a null pointer.
    EXPECT_STREQ(services::DependencyStatusName(8), "Unknown");
}

} // namespace
} // namespace servicestest
