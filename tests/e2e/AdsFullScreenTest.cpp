// Full-screen ads through `rampage drive`: the coin video behind every
// watch-video button, the show rules with their two fallbacks, the reload
// after every close, a failed show, and presses while an ad is up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuDrive.h"
#include "e2e/LevelTestSupport.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;
using testsupport::FreshRunArgs;

namespace ads_full_screen_test {

using menue2e::Coins;
using menue2e::kCoinVideoOnScreen;
using menue2e::kCoinVideoRequest;
using menue2e::kCoinVideoUnit;
using menue2e::kRewardLine;

// The ad manager operation of each request, in order.
std::vector<std::string> RequestOperations(DriveProcess& drive) {
    std::vector<std::string> out;
    for (const auto& r : drive.Items("requests")) out.push_back(r.substr(0, r.find(' ')));
    return out;
}

// ---------------------------------------------------------------------------
// The coin video, from each button that asks for it

// A button that asks for the coin video, and how a run launched with nothing
// filled gets to it. Any menu warm-up has run its course by then, so that
// the coin-video slot is empty and only the presses ask for loads.
struct CoinButton {
    const char* name;
    const char* button;
    std::function<void(DriveProcess&)> reach;
    const char* balanceText;    // the coin text that the reward sets, if any
    const char* untouchedText;  // a coin text that the reward leaves, if any
};

void ToMainPanel(DriveProcess& drive) {
    menue2e::ToMenu(drive);
    drive("wait 10.5");
}

void ToStore(DriveProcess& drive) {
    menue2e::ToMenu(drive);
    drive("setpref First int 1");  // no first-run grant
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
    ASSERT_EQ(drive("press Wiring.Store"), "ok");
    drive("wait 8");
}

// The store opened from the Tiger panel, after the Dino panel was opened once.
void ToStoreFromTiger(DriveProcess& drive) {
    menue2e::ToMenu(drive);
    drive("setpref First int 1");
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
    ASSERT_EQ(drive("press Wiring.Back"), "ok");
    ASSERT_EQ(drive("press Wiring.Family Tiger"), "ok");
    ASSERT_EQ(drive("press Wiring.Store"), "ok");
    drive("wait 8");
}

void ToLevel(DriveProcess& drive) {
    leveltest::EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
}

void ToLevelEnd(DriveProcess& drive) {
    leveltest::EnterLevel(drive, "Dino", "City", 0);
    // With no mode chosen the level is complete on its first frame.
    drive("setpref dCity int 0");
    leveltest::Restart(drive);
    drive("wait 6.1");
    ASSERT_EQ(drive("scene"), "ok GameOver");
    drive("frames 1");
    ASSERT_EQ(drive("active GameOver.CompletePanel"), "ok true");
}

class AdsCoinVideo : public ::testing::TestWithParam<CoinButton> {};

TEST_P(AdsCoinVideo, AnEmptySlotOnlyLoadsThenWatchingPays500AndClosingEarlyPaysNothing) {
    const CoinButton& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    ASSERT_NO_FATAL_FAILURE(c.reach(drive));
    ASSERT_EQ(drive("ads fill on"), "ok");
    drive("requests");
    drive("log");
    const int before = Coins(drive);
    const std::string press = std::string("press ") + c.button;
    const std::string untouched = c.untouchedText ? drive(std::string("text ") + c.untouchedText) : "";

    ASSERT_EQ(drive(press), "ok");
    drive("frames 1");
    EXPECT_EQ(drive("ads screen"), "ok none");
    EXPECT_EQ(Coins(drive), before);
    EXPECT_EQ(drive.Items("requests"), std::vector<std::string>{kCoinVideoRequest});
    EXPECT_EQ(drive("log"), "ok 0");

    drive("wait 0.6");
    ASSERT_EQ(drive(press), "ok");
    ASSERT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    EXPECT_EQ(drive("requests"), "ok 0");
    ASSERT_EQ(drive("ads finish"), "ok");
    drive("frames 1");
    EXPECT_EQ(Coins(drive), before + 500);
    EXPECT_EQ(drive.Items("log"), std::vector<std::string>{kRewardLine});
    // The slot loads again as soon as the ad has closed.
    EXPECT_EQ(drive.Items("requests"), std::vector<std::string>{kCoinVideoRequest});
    if (c.balanceText) {
        EXPECT_EQ(drive(std::string("text ") + c.balanceText), "ok " + std::to_string(before + 500));
    }
    if (c.untouchedText) {
        EXPECT_EQ(drive(std::string("text ") + c.untouchedText), untouched);
    }

    drive("wait 0.6");
    ASSERT_EQ(drive(press), "ok");
    ASSERT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    ASSERT_EQ(drive("ads close"), "ok");
    drive("frames 1");
    EXPECT_EQ(Coins(drive), before + 500);
    EXPECT_EQ(drive("log"), "ok 0");
    EXPECT_EQ(drive.Items("requests"), std::vector<std::string>{kCoinVideoRequest});
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsCoinVideo,
    ::testing::Values(CoinButton{"MenuFreeCoins", "MenuManager.WatchVideoCall", ToMainPanel, nullptr, nullptr},
                      CoinButton{"Store", "ShopVideoButton.watchVideoToGet1000Coins", ToStore,
                                 "DinoSelection.TotalEarning", nullptr},
                      // Only the Dino panel's coin text follows the reward, shown or not.
                      CoinButton{"StoreFromTiger", "ShopVideoButton.watchVideoToGet1000Coins", ToStoreFromTiger,
                                 "DinoSelection.TotalEarning", "Dino4Selection.TotalEarning"},
                      // No Dino selection panel there: the coins are stored all the same.
                      CoinButton{"Level", "GameController.watchvideo", ToLevel, nullptr, nullptr},
                      CoinButton{"LevelEnd", "GameOver.DoubleReward", ToLevelEnd, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsCoinVideoStore, TheStoreButtonMarksTheRewardKeyEvenWhenNoAdIsReady) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    ToStore(drive);
    EXPECT_EQ(drive("pref isReward"), "ok absent");
    ASSERT_EQ(drive("press ShopVideoButton.watchVideoToGet1000Coins"), "ok");
    EXPECT_EQ(drive("pref isReward"), "ok int 1");
    EXPECT_EQ(drive("ads screen"), "ok none");
}

// ---------------------------------------------------------------------------
// The show rules

struct Slot {
    const char* field;
    const char* request;
};
constexpr Slot kFirst{"_nonVideoInterstitialAd", "RequestNonVideoInterstitialAd"};
constexpr Slot kSecond{"_nonVideoInterstitialAd2", "RequestNonVideoInterstitialAd2"};
constexpr Slot kVideo{"_videoInterstitialAd", "RequestVideoInterstitialAd"};
constexpr Slot kRewarded{"_rewardedAd", "RequestRewardedAd"};
constexpr Slot kCoin{"_rewardedInterstitialAd", "RequestRewardedInterstitialAd"};

struct ShowCase {
    const char* name;
    const char* show;
    std::vector<Slot> loaded;            // slots loaded before the show
    const Slot* shown;                   // the slot whose ad comes up, or none
    std::vector<std::string> requested;  // what the show asks for, in order
};

class AdsShowRules : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdsShowRules, ShowsTheRightSlotRequestsWhatIsMissingAndReloadsTheShownSlotOnClose) {
    const ShowCase& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir));
    drive("wait 5");  // on the splash, past the manager's own start-up loads
    for (const Slot& s : c.loaded) ASSERT_EQ(drive(std::string("call AdsManager.") + s.request), "ok");
    drive("wait 0.6");
    drive("requests");
    drive("log");

    ASSERT_EQ(drive(std::string("call AdsManager.") + c.show), "ok");
    drive("frames 1");
    EXPECT_EQ(RequestOperations(drive), c.requested);
    const std::string screen = drive("ads screen");
    if (!c.shown) {
        EXPECT_EQ(screen, "ok none");
        EXPECT_EQ(drive("get AdsManager.NotShowAppOpenAd"), "ok false");
        return;
    }
    EXPECT_TRUE(screen.starts_with(std::string("ok ") + c.shown->field + " ")) << screen;
    EXPECT_EQ(drive("get AdsManager.NotShowAppOpenAd"), "ok true");

    ASSERT_EQ(drive("ads finish"), "ok");
    drive("frames 1");
    const bool rewarded = c.shown == &kRewarded || c.shown == &kCoin;
    EXPECT_EQ(Coins(drive), rewarded ? 500 : 0);
    // Only the coin-video slot writes a line for its reward.
    const std::vector<std::string> rewardLines = c.shown == &kCoin ? std::vector<std::string>{kRewardLine}
                                                                     : std::vector<std::string>{};
    EXPECT_EQ(drive.Items("log"), rewardLines);
    EXPECT_EQ(RequestOperations(drive), std::vector<std::string>{c.shown->request});
}

INSTANTIATE_TEST_SUITE_P(
    Ads, AdsShowRules,
    ::testing::Values(
        ShowCase{"FirstReady", "ShowNonVideoInterstitialAd", {kFirst, kVideo}, &kFirst, {}},
        ShowCase{"FirstFallsBackToVideo", "ShowNonVideoInterstitialAd", {kVideo}, &kVideo, {kFirst.request}},
        ShowCase{"FirstAndVideoBothMissing", "ShowNonVideoInterstitialAd", {kSecond, kRewarded, kCoin}, nullptr,
                 {kFirst.request, kVideo.request}},
        ShowCase{"SecondReady", "ShowNonVideoInterstitialAd2", {kSecond}, &kSecond, {}},
        ShowCase{"SecondHasNoFallback", "ShowNonVideoInterstitialAd2", {kFirst, kVideo}, nullptr, {kSecond.request}},
        ShowCase{"VideoReady", "ShowVideoInterstitialAd", {kVideo}, &kVideo, {}},
        ShowCase{"VideoHasNoFallback", "ShowVideoInterstitialAd", {kFirst, kSecond}, nullptr, {kVideo.request}},
        ShowCase{"CoinVideoReady", "ShowRewardedInterstitialAd", {kCoin}, &kCoin, {}},
        ShowCase{"CoinVideoHasNoFallback", "ShowRewardedInterstitialAd", {kRewarded}, nullptr, {kCoin.request}},
        ShowCase{"RewardedReady", "ShowRewardedAd", {kRewarded, kCoin}, &kRewarded, {}},
        ShowCase{"RewardedFallsBackToCoinVideo", "ShowRewardedAd", {kCoin}, &kCoin, {kRewarded.request}},
        ShowCase{"RewardedAndCoinVideoBothMissing", "ShowRewardedAd", {kFirst, kVideo}, nullptr,
                 {kRewarded.request, kCoin.request}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsFullScreenTest, AFailedShowKeepsTheAdAndNeitherReloadsNorPays) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir));
    drive("wait 5");
    ASSERT_EQ(drive("call AdsManager.RequestRewardedInterstitialAd"), "ok");
    drive("wait 0.6");
    drive("requests");
    drive("log");
    ASSERT_EQ(drive("ads failshow on"), "ok");
    ASSERT_EQ(drive("call AdsManager.ShowRewardedInterstitialAd"), "ok");
    drive("frames 2");
    EXPECT_EQ(drive("ads screen"), "ok none");
    EXPECT_EQ(drive("requests"), "ok 0");
    EXPECT_EQ(drive("log"), "ok 0");
    EXPECT_EQ(drive("pref Earning"), "ok absent");
    EXPECT_EQ(drive("get AdsManager._rewardedInterstitialAd"), "ok rewardedinterstitial " + kCoinVideoUnit);

    // The kept ad is still the one that shows once the service lets it.
    ASSERT_EQ(drive("ads failshow off"), "ok");
    ASSERT_EQ(drive("call AdsManager.ShowRewardedInterstitialAd"), "ok");
    EXPECT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    EXPECT_EQ(drive("requests"), "ok 0");
}

TEST(AdsFullScreenTest, APressWhileAnAdIsUpIsRefusedAndTheButtonsStayListed) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    menue2e::ToMenu(drive);
    ASSERT_EQ(drive("ads fill on"), "ok");
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    drive("wait 0.6");
    const auto before = drive.Send("buttons");
    ASSERT_TRUE(menue2e::Lists(before, "MenuManager.PlayButt_"));
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    ASSERT_EQ(drive("ads screen"), kCoinVideoOnScreen);

    const auto covered = drive.Send("buttons");
    EXPECT_EQ(covered.items, before.items);
    EXPECT_EQ(covered.status, before.status);
    for (const char* target : {"MenuManager.PlayButt_", "MenuManager.WatchVideoCall", "Wiring.Settings"})
        EXPECT_EQ(drive(std::string("press ") + target), "error covered") << target;
    drive("frames 1");
    EXPECT_EQ(drive("active MenuManager.MainMenu"), "ok true");
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok false");

    ASSERT_EQ(drive("ads close"), "ok");
    EXPECT_EQ(drive("press MenuManager.PlayButt_"), "ok");
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok true");
}

} // namespace
