// The ad manager's start-up: single instance, survival across scenes, test
// units, initialisation, and the order and times of its first requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/Scenes.h"

namespace adstest {
namespace ads_manager_startup_test {

using Strings = std::vector<std::string>;

// Starts ad managers on a headless engine with simulated services and checks which requests go
// out, with which unit and at which frame. Time moves only through Frames and Wait, so a delay can
// be pinned to one frame of 1/60 s. Requests() empties the list it returns: each check sees what
// came since the last call, and a call with its result dropped just clears the list. Tests that
// loop destroy their manager at the end of each pass, because a later manager gives way to one
// that is still alive.
class AdsManagerStartup : public AdsFixture {};

TEST_F(AdsManagerStartup, RequestsTheAppOpenAdAtOnceThenTheBannersTwoSecondsApart) {
    Boot();
    AdsManager* m = MakeManager();
    Frames(1);  // starts at scaled time 1/60
    EXPECT_EQ(AdsManager::Instance.get(), m);
    EXPECT_EQ(Requests(), Strings{std::string("RequestAppOpenAd appopen ") + kAppOpenUnit});

    // Two seconds are 120 frames after the start, so 119 must still show nothing and the next one
    // the request.
    Frames(119);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(run->Banners(), "standard none rect none");
    Frames(1);  // 2 s after start
    EXPECT_EQ(Requests(), Strings{std::string("RequestBannerAd banner ") + kBannerUnit});
    // The banner exists as soon as it is requested, but stays hidden.
    EXPECT_EQ(run->Banners(), "standard hidden rect none");

    Frames(119);
    EXPECT_TRUE(Requests().empty());
    Frames(1);  // 4 s after start; the rectangle gets the standard banner's test unit
    EXPECT_EQ(Requests(), Strings{std::string("RequestRectBannerAd banner ") + kBannerUnit});
    EXPECT_EQ(run->Banners(), "standard hidden rect hidden");

    // Long enough for a repeating timer or a delayed full-screen request to show itself.
    Wait(30);
    EXPECT_TRUE(Requests().empty()) << "no full-screen slot is loaded at start-up and the banners come once";
    EXPECT_TRUE(run->ads().eventsOnMainThread());
}

TEST_F(AdsManagerStartup, TestSwitchDecidesWhichUnitsAreUsed) {
    for (const bool testAds : {true, false}) {
        Boot();
        AdsManager* m = MakeManager(testAds);
        // The ids are set after the component is added but before the first frame, which is when
        // the manager puts the test units in their place.
        m->bannerAdUnitId = "scene/banner";
        m->rectBannerAdUnitId = "scene/rect";
        m->nonVideoInterstitialAdUnitId = "scene/i1";
        m->nonVideoInterstitialAdUnitId2 = "scene/i2";
        m->videoInterstitialAdUnitId = "scene/v";
        m->rewardedAdUnitId = "scene/r";
        m->rewardedInterstitialAdUnitId = "scene/ri";
        m->appOpenAdUnitId = "scene/open";
        Frames(1);
        const Strings units{m->bannerAdUnitId,    m->rectBannerAdUnitId,           m->nonVideoInterstitialAdUnitId,
                            m->nonVideoInterstitialAdUnitId2, m->videoInterstitialAdUnitId, m->rewardedAdUnitId,
                            m->rewardedInterstitialAdUnitId,  m->appOpenAdUnitId};
        if (testAds) {
            // Eight fields share five test units: both banners use one, and the three interstitial
            // fields use another.
            EXPECT_EQ(units, (Strings{kBannerUnit, kBannerUnit, kInterstitialUnit, kInterstitialUnit, kInterstitialUnit,
                                      kRewardedUnit, kRewardedInterstitialUnit, kAppOpenUnit}));
        } else {
            EXPECT_EQ(units, (Strings{"scene/banner", "scene/rect", "scene/i1", "scene/i2", "scene/v", "scene/r",
                                      "scene/ri", "scene/open"}));
            // The app-open request goes out in that same first frame, so it also shows that the
            // scene's id was in use by then.
            EXPECT_EQ(Requests(), Strings{"RequestAppOpenAd appopen scene/open"});
        }
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

TEST_F(AdsManagerStartup, SurvivesSceneLoadsAndALaterManagerDestroysItself) {
    Boot();
    // The scene builds nothing, so a manager found after the load can only be the one carried
    // over.
    Eng().RegisterScene({"MainMenu", 1, [] {}});
    AdsManager* first = MakeManager();
    Frames(1);
    ASSERT_TRUE(Eng().RequestLoad("MainMenu"));
    Frames(1);
    ASSERT_EQ(AdsManager::Instance.get(), first);
    // Drops the first manager's app-open request, so a second one would stand out below.
    Requests();

    AdsManager* second = MakeManager();
    // Taken while the object is alive; the handle turns false when the duplicate is destroyed.
    engine::Handle<engine::GameObject> secondObject = second->gameObject();
    Frames(1);
    EXPECT_FALSE(secondObject) << "destroyed at the end of its first frame";
    EXPECT_EQ(AdsManager::Instance.get(), first);
    // Covers the banner times of both managers, 2 s and 4 s after each start, so timers left by
    // the second would add requests.
    Wait(10);
    Strings expected{std::string("RequestBannerAd banner ") + kBannerUnit,
                     std::string("RequestRectBannerAd banner ") + kBannerUnit};
    EXPECT_EQ(Requests(), expected) << "only the first manager's banners; no second app-open request";
    EXPECT_EQ(run->ads().initializeCalls(), 1);
}

TEST_F(AdsManagerStartup, BannersWaitWhileTimeStandsButTheAppOpenAdStillLoads) {
    Boot();
    // Set before the manager exists, so its banner timers begin with time already stopped.
    Eng().SetTimeScale(0.0f);
    AdsManager* m = MakeManager();
    Wait(10);
    EXPECT_EQ(Requests(), Strings{std::string("RequestAppOpenAd appopen ") + kAppOpenUnit});
    EXPECT_TRUE(m->IsAppOpenAdAvailable()) << "loads count unscaled time";
    Eng().SetTimeScale(1.0f);
    // The ten stopped seconds count for nothing: the full 2 s are still to run, and the rectangle
    // is not due for another two.
    Wait(2);
    EXPECT_EQ(Requests(), Strings{std::string("RequestBannerAd banner ") + kBannerUnit});
}

TEST_F(AdsManagerStartup, InitialisedFlagFollowsTheServicesReport) {
    for (const bool never : {false, true}) {
        services::ServiceOptions options;
        options.adsInitNever = never;
        AdsManager* m = BootWithManager(options);
        EXPECT_FALSE(m->_isInitialized) << "the report comes in a later frame";
        Load();
        // With adsInitNever the report never comes and the flag stays false, while the app-open ad
        // loads in both passes.
        EXPECT_EQ(m->_isInitialized, !never);
        EXPECT_TRUE(m->IsAppOpenAdAvailable()) << "nothing waits for the initialisation";
        engine::GameObject::DestroyImmediate(m->gameObject());
    }
}

TEST_F(AdsManagerStartup, GoingToTheBackgroundAndBackChangesNothing) {
    AdsManager* m = BootWithManager();
    Wait(5);
    // Both banners have been requested by now; clearing them leaves only what the pause might
    // cause.
    Requests();
    const auto before = engine::Log::Snapshot().size();
    Eng().SetPaused(true);
    Frames(10);
    Eng().SetPaused(false);
    Frames(10);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(run->AdsScreen(), "none");
    EXPECT_FALSE(m->isShowingAd);
    EXPECT_EQ(engine::Log::Snapshot().size(), before);
}

TEST_F(AdsManagerStartup, TheServicesGoingFirstLeaveTheManagerHarmless) {
    AdsManager* m = BootWithManager();
    Wait(4.5);
    m->RequestRewardedAd();  // still loading when the services go
    // Removes the services while the engine and the manager live on, the reverse of the fixture's
    // own order of destruction.
    run.reset();
    Wait(1);
    // Each of these calls must return without a service behind it, and none may leave the showing
    // flag set.
    m->ShowBannerAd();
    m->ShowRewardedAd();
    m->ShowOpenAppNew();
    m->LogEvent("dino1_citylv0");
    Wait(1);
    EXPECT_FALSE(m->isRewardedAdLoaded());
    EXPECT_FALSE(m->isShowingAd);
}

} // namespace
} // namespace adstest
