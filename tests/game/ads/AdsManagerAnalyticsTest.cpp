// The ad manager's analytics side: the dependency check written from its
// worker thread, and events logged only while analytics is available.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AdsFixture.h"
#include "services/ServiceLocator.h"
#include "services/analytics/AnalyticsService.h"

namespace adstest {
namespace ads_manager_analytics_test {

using Strings = std::vector<std::string>;

class AdsManagerAnalytics : public AdsFixture {};

struct StatusCase {
    int status;
    const char* errorLine;  // null: none
};

TEST_F(AdsManagerAnalytics, TheCheckStatusArrivesFromAWorkerThreadAndDecidesOverEvents) {
    const StatusCase cases[] = {
        {0, nullptr},
        {3, "Could not resolve all Telvane dependencies: Missing"},
        {7, "Could not resolve all Telvane dependencies: OtherReason"},
    };
    for (const auto& c : cases) {
        engine::Log::Clear();
        services::ServiceOptions options;
        options.analyticsStatus = c.status;
        options.analyticsDelay = 0.2f;
        AdsManager* m = BootWithManager(options);
        m->LogEvent("dino3_citylv0");
        EXPECT_EQ(m->dependencyStatus.load(), 7) << "until the check completes";
        Wait(0.2 + services::SimulatedAnalytics::kCompletionGrace);
        EXPECT_EQ(m->dependencyStatus.load(), c.status);
        ASSERT_TRUE(run->analytics().completionThread());
        EXPECT_NE(*run->analytics().completionThread(), std::this_thread::get_id());
        EXPECT_EQ(run->analytics().appCreated(), c.status == 0);

        m->LogEvent("dino3_rurallv0");
        m->LogEvent("dino1_citylv0");
        const Strings expected = c.status == 0 ? Strings{"dino3_rurallv0", "dino1_citylv0"} : Strings{};
        EXPECT_EQ(run->DrainEvents(), expected) << "the early event is dropped, not queued";
        EXPECT_EQ(Errors(), c.errorLine ? Strings{c.errorLine} : Strings{});
        Load();
        EXPECT_TRUE(m->IsAppOpenAdAvailable()) << "ads are not affected";
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

// The analytics service of the run, with each completion held on its worker
// thread until the test lets it go.
class HeldAnalytics final : public services::AnalyticsService {
public:
    struct Hold {
        std::atomic<bool> started{false};  // the worker has the completion in hand
        std::atomic<bool> go{false};
        std::atomic<bool> letGo{false};    // the completion went on because the test let it
    };

    explicit HeldAnalytics(services::AnalyticsService& inner) : m_inner(inner) {}
    std::shared_ptr<services::DependencyCheck> CheckAndFixDependenciesAsync(
        std::function<void(services::DependencyStatus)> done) override {
        // The worker keeps the hold alive: it may outlast this object.
        return m_inner.CheckAndFixDependenciesAsync([hold = hold, done = std::move(done)](services::DependencyStatus s) {
            hold->started = true;
            hold->letGo = SpinUntil(hold->go);
            done(s);
        });
    }
    const services::AnalyticsApp& DefaultApp() override { return m_inner.DefaultApp(); }
    void LogEvent(std::string_view name) override { m_inner.LogEvent(name); }

    std::shared_ptr<Hold> hold = std::make_shared<Hold>();

private:
    services::AnalyticsService& m_inner;
};

class AdsManagerHeldAnalytics : public AdsFixture {
protected:
    ~AdsManagerHeldAnalytics() override {
        if (!held) return;
        held->hold->go = true;  // a test that stopped early never leaves the worker waiting
        services::ServiceLocator::Provide(&run->ads(), &run->analytics(), &run->review(), &run->consent());
    }
    // Boots with the run's analytics behind a hold, and starts a manager.
    AdsManager* BootHeld(const services::ServiceOptions& options) {
        Boot(options);
        held = std::make_unique<HeldAnalytics>(run->analytics());
        services::ServiceLocator::Provide(&run->ads(), held.get(), &run->review(), &run->consent());
        AdsManager* m = MakeManager();
        Frames(1);
        return m;
    }
    std::unique_ptr<HeldAnalytics> held;
};

// The worker writes the status while the main thread runs frames and reads
// it: the pair that the thread sanitizer job checks.
TEST_F(AdsManagerHeldAnalytics, TheMainThreadRunsFramesAndReadsTheStatusWhileTheWorkerWritesIt) {
    services::ServiceOptions options;
    options.analyticsDelay = 0.2f;
    AdsManager* m = BootHeld(options);
    HeldAnalytics::Hold& hold = *held->hold;
    Wait(0.2);  // the release
    ASSERT_TRUE(SpinUntil(hold.started));
    EXPECT_EQ(m->dependencyStatus.load(), 7) << "the worker has begun, not written";
    m->LogEvent("early");

    hold.go = true;
    int frames = 0;
    int status = m->dependencyStatus.load();
    while (status == 7 && frames < 60) {
        Frames(1);
        ++frames;
        status = m->dependencyStatus.load();
    }
    EXPECT_TRUE(hold.letGo) << "the frames went on while the worker held the completion";
    EXPECT_EQ(status, 0);
    m->LogEvent("late");
    EXPECT_EQ(run->DrainEvents(), Strings{"late"});
    // The worker creates the app just after it writes the status: the main
    // thread may see the status first.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!run->analytics().appCreated() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    EXPECT_TRUE(run->analytics().appCreated());
}

TEST_F(AdsManagerAnalytics, AThrowingStartIsLoggedAndStartUpGoesOn) {
    services::ServiceOptions options;
    options.analyticsThrowStart = true;
    AdsManager* m = BootWithManager(options);
    EXPECT_EQ(Infos(), Strings{"Exception Generatedthe dependency check could not be started"});
    EXPECT_EQ(Requests(), Strings{std::string("RequestAppOpenAd appopen ") + kAppOpenUnit});
    Wait(5);
    EXPECT_EQ(m->dependencyStatus.load(), 7);
    EXPECT_EQ(Requests().size(), 2u) << "both banners";
}

TEST_F(AdsManagerAnalytics, AThrowingEventIsSwallowedWithoutALine) {
    services::ServiceOptions options;
    options.analyticsThrowEvent = true;
    AdsManager* m = BootWithManager(options);
    Wait(0.5);
    ASSERT_EQ(m->dependencyStatus.load(), 0);
    const auto before = engine::Log::Snapshot().size();
    m->LogEvent("dino4_rurallv7");
    EXPECT_EQ(engine::Log::Snapshot().size(), before);
    EXPECT_TRUE(run->DrainEvents().empty());
}

TEST_F(AdsManagerAnalytics, AManagerGoneBeforeTheCheckCompletesIsNeverWritten) {
    services::ServiceOptions options;
    options.analyticsStatus = 2;
    AdsManager* m = BootWithManager(options);
    engine::GameObject::DestroyImmediate(m->gameObject());
    Wait(1);
    EXPECT_TRUE(Errors().empty()) << "the completion was cancelled";
}

} // namespace
} // namespace adstest
