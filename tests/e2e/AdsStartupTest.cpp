// The ad manager's start-up through `rampage drive`: what the first run asks
// of the advertising service and when, in scaled time, and the one manager
// that serves every scene of the run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/LevelTestSupport.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;
using testsupport::FreshRunArgs;

namespace ads_startup_test {

std::vector<std::string> Requests(DriveProcess& drive) { return drive.Send("requests").items; }

struct UnitsCase {
    const char* testAds;  // the --set value of AdsManager.isShowTestAds
    const char* appOpen;
    const char* banner;
    const char* rect;
    std::vector<std::pair<std::string, std::string>> fields;  // every unit field after start-up
};

class AdsStartupUnits : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(AdsStartupUnits, AppOpenAtStartThenStandardBannerAt2sThenRectangleAt4sBothHiddenAfterLoading) {
    const UnitsCase& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--set", std::string("AdsManager.isShowTestAds=") + c.testAds}));
    EXPECT_EQ(drive("requests"), "ok 0") << "nothing is asked before the first frame";
    drive("frames 1");
    EXPECT_EQ(Requests(drive), std::vector<std::string>{std::string("RequestAppOpenAd appopen ") + c.appOpen});
    EXPECT_EQ(drive("ads banners"), "ok standard none rect none");
    for (const auto& [field, unit] : c.fields) EXPECT_EQ(drive("get AdsManager." + field), "ok " + unit) << field;

    // Shows before the banners exist are not remembered.
    drive("wait 1");
    ASSERT_EQ(drive("call AdsManager.ShowBannerAd"), "ok");
    ASSERT_EQ(drive("call AdsManager.ShowRectBannerAd"), "ok");
    drive("wait 0.9");
    EXPECT_EQ(drive("requests"), "ok 0");
    EXPECT_EQ(drive("ads banners"), "ok standard none rect none");
    drive("wait 0.2");
    EXPECT_EQ(Requests(drive), std::vector<std::string>{std::string("RequestBannerAd banner ") + c.banner});
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect none");

    drive("wait 1.8");
    EXPECT_EQ(drive("requests"), "ok 0");
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect none");
    drive("wait 0.2");
    EXPECT_EQ(Requests(drive), std::vector<std::string>{std::string("RequestRectBannerAd banner ") + c.rect});

    // Well past both loads, neither banner has come up by itself...
    drive("wait 1");
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect hidden");
    EXPECT_EQ(drive("ads click standard"), "error banner hidden");
    // ...yet both hold a loaded ad: shown, they can be tapped.
    ASSERT_EQ(drive("call AdsManager.ShowBannerAd"), "ok");
    ASSERT_EQ(drive("call AdsManager.ShowRectBannerAd"), "ok");
    EXPECT_EQ(drive("ads click standard"), "ok");
    EXPECT_EQ(drive("ads click rect"), "ok");

    // The banners are made once in a run.
    drive("wait 10");
    EXPECT_EQ(drive("requests"), "ok 0");
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsStartupUnits,
    ::testing::Values(
        // The published test units; the rectangle banner takes the standard banner's.
        UnitsCase{"true",
                  "ca-app-pub-3940256099942544/9257395921",
                  "ca-app-pub-3940256099942544/6300978111",
                  "ca-app-pub-3940256099942544/6300978111",
                  {{"bannerAdUnitId", "ca-app-pub-3940256099942544/6300978111"},
                   {"rectBannerAdUnitId", "ca-app-pub-3940256099942544/6300978111"},
                   {"nonVideoInterstitialAdUnitId", "ca-app-pub-3940256099942544/1033173712"},
                   {"nonVideoInterstitialAdUnitId2", "ca-app-pub-3940256099942544/1033173712"},
                   {"videoInterstitialAdUnitId", "ca-app-pub-3940256099942544/1033173712"},
                   {"rewardedAdUnitId", "ca-app-pub-3940256099942544/5224354917"},
                   {"rewardedInterstitialAdUnitId", "ca-app-pub-3940256099942544/5354046379"},
                   {"appOpenAdUnitId", "ca-app-pub-3940256099942544/9257395921"}}},
        UnitsCase{"false",
                  "animal-rampage/app-open",
                  "animal-rampage/banner",
                  "animal-rampage/rect-banner",
                  {{"bannerAdUnitId", "animal-rampage/banner"},
                   {"rectBannerAdUnitId", "animal-rampage/rect-banner"},
                   {"nonVideoInterstitialAdUnitId", "animal-rampage/interstitial-1"},
                   {"nonVideoInterstitialAdUnitId2", "animal-rampage/interstitial-2"},
                   {"videoInterstitialAdUnitId", "animal-rampage/video-interstitial"},
                   {"rewardedAdUnitId", "animal-rampage/rewarded"},
                   {"rewardedInterstitialAdUnitId", "animal-rampage/coin-video"},
                   {"appOpenAdUnitId", "animal-rampage/app-open"}}}),
    [](const auto& info) { return std::string(info.param.testAds) == "true" ? "TestUnits" : "SceneUnits"; });

TEST(AdsStartupTest, WithTimeStandingStillNeitherBannerIsCreatedUntilTimeRunsAgain) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir));
    ASSERT_EQ(drive("timescale 0"), "ok");
    drive("frames 1");
    // The app-open ad does not wait for time.
    ASSERT_EQ(Requests(drive).size(), 1u);
    drive("wait 6");
    EXPECT_EQ(drive("requests"), "ok 0");
    EXPECT_EQ(drive("ads banners"), "ok standard none rect none");

    ASSERT_EQ(drive("timescale 1"), "ok");
    drive("wait 1.9");
    EXPECT_EQ(drive("ads banners"), "ok standard none rect none");
    drive("wait 0.2");
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect none");
    drive("wait 2");
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect hidden");
}

struct ScaleCase {
    const char* scale;
    const char* beforeStandard;  // unscaled waits from the first frame
    const char* beforeRect;
};

class AdsStartupTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(AdsStartupTimeScale, BannersComeAfterTwoAndFourSecondsOfScaledTime) {
    const ScaleCase& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir));
    ASSERT_EQ(drive(std::string("timescale ") + c.scale), "ok");
    drive("frames 1");
    drive(std::string("wait ") + c.beforeStandard);
    EXPECT_EQ(drive("ads banners"), "ok standard none rect none");
    drive("wait 0.2");
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect none");
    drive(std::string("wait ") + c.beforeRect);
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect none");
    drive("wait 0.2");
    EXPECT_EQ(drive("ads banners"), "ok standard hidden rect hidden");
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsStartupTimeScale,
                         ::testing::Values(ScaleCase{"0.5", "3.9", "3.8"},  // 4 s and 8 s of unscaled time
                                           ScaleCase{"2", "0.9", "0.8"}),   // 1 s and 2 s
                         [](const auto& info) { return std::string(info.param.scale) == "2" ? "Double" : "Half"; });

// No scene but the first carries a manager, so a second one cannot be put in
// a later scene through the driver; what can be seen is that the first one
// stays the only one and never starts over.
TEST(AdsStartupTest, TheOneManagerServesEverySceneAndNeverStartsOver) {
    TempDir dir;
    // Unfilled: no ad covers the presses, and no close asks for another app-open ad.
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    drive("frames 1");
    const std::string id = drive("id AdsManager.Instance");
    ASSERT_TRUE(id.starts_with("ok ")) << id;
    drive("wait 4.5");
    const auto first = Requests(drive);
    ASSERT_EQ(first.size(), 3u);

    leveltest::EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    // The banner that the menu brought up stays up in the level.
    EXPECT_EQ(drive("ads banners"), "ok standard shown rect hidden");
    ASSERT_EQ(drive("call GameController.Home"), "ok");
    drive("wait 3.1");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    drive("wait 12");
    EXPECT_EQ(drive("count AdsManager"), "ok 1");
    EXPECT_EQ(drive("id AdsManager.Instance"), id);
    EXPECT_EQ(drive("get AdsManager._isInitialized"), "ok true");
    for (const auto& r : Requests(drive)) {
        EXPECT_FALSE(r.starts_with("RequestAppOpenAd ")) << r;
        EXPECT_FALSE(r.starts_with("RequestBannerAd ")) << r;
        EXPECT_FALSE(r.starts_with("RequestRectBannerAd ")) << r;
    }
}

TEST(AdsStartupTest, AnAdvertisingServiceThatNeverReportsItsStartStopsNothing) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads-init", "never"}));
    drive("wait 4.6");
    EXPECT_EQ(drive("get AdsManager._isInitialized"), "ok false");
    EXPECT_EQ(Requests(drive).size(), 3u);
    EXPECT_EQ(drive("get AdsManager.IsAppOpenAdAvailable"), "ok true");
}

} // namespace
