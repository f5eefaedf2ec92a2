// A full-screen ad on screen through `rampage drive`: it stays until the
// viewer closes it, whatever asks for its slot meanwhile, so a coin video
// watched to its end always pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuDrive.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;
using testsupport::FreshRunArgs;

namespace ads_on_screen_test {

using menue2e::Coins;
using menue2e::kCoinVideoOnScreen;
using menue2e::kCoinVideoRequest;
using menue2e::kCoinVideoUnit;
using menue2e::kRewardLine;

std::string Seconds(double s) { return std::to_string(s); }

// Watches the coin video on screen to its end: 500 coins and the reward
// line, then the slot loads again at once.
void FinishPays(DriveProcess& drive, int before) {
    drive("log");
    drive("requests");
    ASSERT_EQ(drive("ads finish"), "ok");
    drive("frames 1");
    EXPECT_EQ(Coins(drive), before + 500);
    EXPECT_EQ(drive.Items("log"), std::vector<std::string>{kRewardLine});
    EXPECT_EQ(drive.Items("requests"), std::vector<std::string>{kCoinVideoRequest});
}

// Three presses of the menu's coin-video button in a quick row: the first two
// find the slot empty and each start a load; the third shows the first load's
// ad, and the second load completes while it is on screen.
struct Presses {
    const char* name;
    double firstGap;
    double secondGap;
};

class AdsOverlappingLoads : public ::testing::TestWithParam<Presses> {};

TEST_P(AdsOverlappingLoads, ALaterLoadLeavesTheCoinVideoOnScreenAndWatchingItPays) {
    const Presses& c = GetParam();
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    menue2e::ToMenu(drive);
    drive("wait 10.5");  // past the warm-up: every slot is empty
    ASSERT_EQ(drive("ads fill on"), "ok");
    drive("requests");
    const int before = Coins(drive);

    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    drive("wait " + Seconds(c.firstGap));
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    drive("wait " + Seconds(c.secondGap));
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    ASSERT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    EXPECT_EQ(drive.Items("requests"), (std::vector<std::string>{kCoinVideoRequest, kCoinVideoRequest}));

    drive("wait 1");  // every load asked for has completed
    EXPECT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    EXPECT_EQ(drive("requests"), "ok 0");
    ASSERT_NO_FATAL_FAILURE(FinishPays(drive, before));

    // The slot works on as ever: the reload shows at the next press.
    drive("wait 0.6");
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    ASSERT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    ASSERT_NO_FATAL_FAILURE(FinishPays(drive, before + 500));
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsOverlappingLoads,
                         ::testing::Values(Presses{"EvenlySpaced", 0.3, 0.3}, Presses{"ShortThenLong", 0.2, 0.35},
                                           Presses{"Slow", 0.35, 0.35}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsOnScreen, TheMenuWarmUpLeavesACoinVideoOnScreenAndLoadsItsSlotOnlyAfterTheClose) {
    TempDir dir;
    DriveProcess drive(FreshRunArgs(dir, {"--ads", "nofill"}));
    menue2e::ToMenu(drive);
    ASSERT_EQ(drive("ads fill on"), "ok");
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    drive("wait 0.6");
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    ASSERT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    const std::string time = drive("time");
    ASSERT_LT(std::stod(time.substr(3)), 2.0) << "the video comes up before the warm-up's first step: " << time;
    drive("requests");
    const int before = Coins(drive);

    // The warm-up's first step, at 2 s, finds the coin-video slot not loaded.
    drive("wait 1.6");
    EXPECT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    EXPECT_EQ(drive("requests"), "ok 0") << "the slot's ad is on screen: its load waits for the close";
    // The steps for the other slots go on as ever.
    drive("wait 8.5");
    EXPECT_EQ(drive.Items("requests").size(), 4u);
    EXPECT_EQ(drive("ads screen"), kCoinVideoOnScreen);
    ASSERT_NO_FATAL_FAILURE(FinishPays(drive, before));
}

} // namespace
