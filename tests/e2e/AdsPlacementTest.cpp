// The ad placements of the real scenes through `rampage drive`: the menu's
// two loading overlays, its exit panel's banner swap, and the level end's
// panels that bring the standard banner up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuDrive.h"
#include "e2e/LevelTestSupport.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;
using testsupport::FreshRunArgs;

namespace ads_placement_test {

// Launched with nothing filled: in the menu, once its warm-up has run its
// course, every full-screen slot is empty and only the test fills some.
void ToQuietMenu(DriveProcess& drive, const std::vector<const char*>& load) {
    menue2e::ToMenu(drive);
    drive("wait 10.5");
    ASSERT_EQ(drive("ads fill on"), "ok");
    for (const char* request : load) ASSERT_EQ(drive(std::string("call AdsManager.") + request), "ok");
    drive("wait 0.6");
    drive("requests");
}

struct LoadingCase {
    const char* name;
    std::vector<const char*> load;
    const char* shown;  // the field whose ad comes up, or none
};

class AdsLoadingOverlay : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(AdsLoadingOverlay, ShowsAReadyInterstitialAndNeverLoadsOne) {
    const LoadingCase& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    ASSERT_NO_FATAL_FAILURE(ToQuietMenu(drive, c.load));
    ASSERT_EQ(drive("press MenuManager.AnimalButt_"), "ok");
    ASSERT_EQ(drive("active MenuManager.loading"), "ok true");
    const std::string screen = drive("ads screen");
    if (c.shown) {
        EXPECT_TRUE(screen.starts_with(std::string("ok ") + c.shown + " ")) << screen;
    } else {
        EXPECT_EQ(screen, "ok none");
    }
    drive("frames 1");
    EXPECT_EQ(drive("requests"), "ok 0");
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsLoadingOverlay,
    ::testing::Values(LoadingCase{"NothingReady", {}, nullptr},
                      LoadingCase{"OnlyVideoReady", {"RequestVideoInterstitialAd"}, "_videoInterstitialAd"},
                      LoadingCase{"OnlyFirstReady", {"RequestNonVideoInterstitialAd"}, "_nonVideoInterstitialAd"},
                      LoadingCase{"BothReady",
                                  {"RequestNonVideoInterstitialAd", "RequestVideoInterstitialAd"},
                                  "_nonVideoInterstitialAd"},
                      // The other slots are not this overlay's.
                      LoadingCase{"OnlyOtherSlotsReady",
                                  {"RequestNonVideoInterstitialAd2", "RequestRewardedAd", "RequestRewardedInterstitialAd"},
                                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class AdsSecondLoadingOverlay : public ::testing::TestWithParam<bool> {};

TEST_P(AdsSecondLoadingOverlay, AsksForTheSecondInterstitialAt2sAndIsGoneAt3sEitherWay) {
    const bool ready = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    ASSERT_NO_FATAL_FAILURE(
        ToQuietMenu(drive, ready ? std::vector<const char*>{"RequestNonVideoInterstitialAd2"} : std::vector<const char*>{}));
    ASSERT_EQ(drive("press MenuManager.PlayButt_"), "ok");
    ASSERT_EQ(drive("active MenuManager.loading1"), "ok true");
    drive("wait 1.9");
    EXPECT_EQ(drive("ads screen"), "ok none");
    EXPECT_EQ(drive("requests"), "ok 0");
    drive("wait 0.2");
    if (ready) {
        EXPECT_TRUE(drive("ads screen").starts_with("ok _nonVideoInterstitialAd2 "));
        EXPECT_EQ(drive("requests"), "ok 0");
    } else {
        EXPECT_EQ(drive("ads screen"), "ok none");
        const auto made = drive.Send("requests");
        ASSERT_EQ(made.status, "ok 1");
        EXPECT_TRUE(made.items[0].starts_with("RequestNonVideoInterstitialAd2 ")) << made.items[0];
    }
    drive("wait 0.8");
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok true");
    drive("wait 0.2");
    // Gone even with the interstitial still up over it.
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok false");
    EXPECT_EQ(drive("ads screen").starts_with("ok _nonVideoInterstitialAd2 "), ready);
}

TEST(AdsSecondLoadingOverlayTime, ItsTimersStandStillWhileTimeDoes) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    ASSERT_NO_FATAL_FAILURE(ToQuietMenu(drive, {}));
    ASSERT_EQ(drive("press MenuManager.PlayButt_"), "ok");
    ASSERT_EQ(drive("timescale 0"), "ok");
    drive("wait 5");
    EXPECT_EQ(drive("requests"), "ok 0");
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok true");
    ASSERT_EQ(drive("timescale 1"), "ok");
    drive("wait 2.1");
    const auto made = drive.Send("requests");
    ASSERT_EQ(made.status, "ok 1");
    EXPECT_TRUE(made.items[0].starts_with("RequestNonVideoInterstitialAd2 ")) << made.items[0];
    drive("wait 1");
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok false");
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsSecondLoadingOverlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InterstitialReady" : "NothingReady"; });

class AdsExitPanel : public ::testing::TestWithParam<bool> {};

TEST_P(AdsExitPanel, SwapsTheBannersWhenShownAndBackWhenHidden) {
    const bool standardUpBefore = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    // Only the two banners' loads are filled, so that a shown banner can be
    // tapped and no full-screen ad ever covers the presses.
    drive("wait 1");
    ASSERT_EQ(drive("ads fill on"), "ok");
    drive("wait 3.2");
    ASSERT_EQ(drive("ads fill off"), "ok");
    ASSERT_EQ(drive("press SplashMenu.Loadscene"), "ok");
    drive("wait 3.1");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    // The menu brings the standard banner up as it starts.
    ASSERT_EQ(drive("ads banners"), "ok standard shown rect hidden");
    if (!standardUpBefore) {
        ASSERT_EQ(drive("call AdsManager.HideBannerAd"), "ok");
    }

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(drive("press MenuManager.ExitButt_"), "ok");
        drive("wait 3.1");
        ASSERT_EQ(drive("active MenuManager.ExitPanel"), "ok true");
        EXPECT_EQ(drive("ads banners"), "ok standard hidden rect shown");
        EXPECT_EQ(drive("ads click rect"), "ok");
        ASSERT_EQ(drive("press Wiring.ExitNo"), "ok");
        EXPECT_EQ(drive("ads banners"), "ok standard shown rect hidden");
        EXPECT_EQ(drive("ads click standard"), "ok");
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsExitPanel, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "StandardWasUp" : "StandardWasHidden"; });

TEST(AdsLevelEndBanner, TheLevelEndPanelBringsTheBannerUpAndLeavesItUpWhenItGoes) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    leveltest::EnterLevel(drive, "Dino", "City", 0);
    drive("setpref dCity int 0");  // no mode chosen: complete on the first frame
    leveltest::Restart(drive);
    drive("frames 1");
    ASSERT_EQ(drive("get GameController.GameOver"), "ok 1");
    ASSERT_EQ(drive("call AdsManager.HideBannerAd"), "ok");
    ASSERT_EQ(drive("ads banners"), "ok standard hidden rect hidden");

    drive("wait 6.1");
    ASSERT_EQ(drive("scene"), "ok GameOver");
    ASSERT_EQ(drive("active GameOver.CompletePanel"), "ok true");
    EXPECT_EQ(drive("ads banners"), "ok standard shown rect hidden");

    // Leaving the level end removes the panel; nothing in the level scene
    // shows a banner, so the one still up is the panel's.
    ASSERT_EQ(drive("press GameOver.Restart"), "ok");
    drive("wait 3.1");
    ASSERT_EQ(drive("scene"), "ok GamePlay");
    EXPECT_EQ(drive("count bannerAd"), "ok 0");
    EXPECT_EQ(drive("ads banners"), "ok standard shown rect hidden");
}

} // namespace
