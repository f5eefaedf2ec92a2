// The ad manager's analytics side: the dependency check written from its
// worker thread, and events logged only while analytics is available.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsFixture.h"

namespace adstest {
namespace {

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
        Wait(0.2);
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
