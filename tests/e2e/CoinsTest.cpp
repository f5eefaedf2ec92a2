// The coin balance through `rampage drive`: every way coins come in adds to
// the balance without wrapping it, the first-run grant keeps coins earned
// before it, and a damaged (negative) balance counts as no coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/MenuDrive.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;

namespace coins_test {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

using menue2e::IntOf;

// How the coins come in.
enum class Way {
    DailyClaim,  // the day-1 daily reward, 100 coins
    LevelEnd,    // the bot completes the Dino family's first City level
};

struct Income {
    const char* name;
    Way way;
    int balance;  // saved before the menu, with the first-run grant already paid
    int after;    // the balance afterwards; 0: the balance is the shown level reward
};

void PrintTo(const Income& i, std::ostream* os) { *os << i.name; }

class CoinsIncomeTest : public ::testing::TestWithParam<Income> {
protected:
    TempDir dir;
    DriveProcess drive{menue2e::Launch(dir.path(), {"--clock", "2026-12-23T10:00:00+01:00"})};
};

TEST_P(CoinsIncomeTest, AddsWithoutWrappingAndCountsADamagedBalanceAsNone) {
    const Income& c = GetParam();
    ASSERT_EQ(drive("setpref First int 1"), "ok");
    ASSERT_EQ(drive("setpref Earning int " + std::to_string(c.balance)), "ok");
    ASSERT_NO_FATAL_FAILURE(menue2e::ToMenu(drive));
    std::string label;
    int after = c.after;
    if (c.way == Way::DailyClaim) {
        ASSERT_EQ(drive("press Wiring.DailyRewards"), "ok");
        ASSERT_EQ(drive("press DailyRewardsInterface.buttonClaim"), "ok");
        label = "DailyRewardsInterface.TotalEarning";
    } else {
        ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
        // The shop shows a damaged balance as none.
        EXPECT_EQ(drive("text DinoSelection.TotalEarning"), "ok " + std::to_string(std::max(c.balance, 0)));
        ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
        ASSERT_EQ(drive("press DinoSelection.SelectButton_"), "ok");
        ASSERT_EQ(drive("press LevelSelection_dino.LevelCounter_1 0"), "ok");
        drive("wait 3");
        ASSERT_EQ(drive("scene"), "ok GamePlay");
        ASSERT_EQ(drive("autoplay on"), "ok");
        for (int k = 0; k < 120 && drive("scene") == "ok GamePlay"; ++k) drive("frames 30");
        ASSERT_EQ(drive("scene"), "ok GameOver");
        drive("frames 1");
        ASSERT_EQ(drive("active GameOver.CompletePanel"), "ok true") << "the bot did not complete the level";
        ASSERT_EQ(drive("autoplay off"), "ok");
        if (after == 0) after = IntOf(drive("text GameOver.Score"));
        ASSERT_EQ(drive("press GameOver.Home"), "ok");
        drive("wait 3.1");
        ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
        label = "DinoSelection.TotalEarning";
    }
    EXPECT_EQ(drive("pref Earning"), "ok int " + std::to_string(after));
    EXPECT_EQ(drive("text " + label), "ok " + std::to_string(after));
}

INSTANTIATE_TEST_SUITE_P(Coins, CoinsIncomeTest,
                         ::testing::Values(Income{"level end near the top", Way::LevelEnd, 2147483400, kMax},
                                           Income{"level end on a damaged balance", Way::LevelEnd, -5000, 0},
                                           Income{"daily reward near the top", Way::DailyClaim, kMax - 50, kMax},
                                           Income{"daily reward on a damaged balance", Way::DailyClaim, -5000, 100},
                                           Income{"daily reward on the lowest balance", Way::DailyClaim, kMin, 100}),
                         [](const ::testing::TestParamInfo<Income>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name)) name += ch == ' ' ? '_' : ch;
                             return name;
                         });

// Coins earned in the menu on a fresh install before the first Play.
struct Early {
    const char* name;
    int earned;  // what that way pays
};

void PrintTo(const Early& e, std::ostream* os) { *os << e.name; }

class FirstRunGrantE2eTest : public ::testing::TestWithParam<Early> {};

TEST_P(FirstRunGrantE2eTest, AddsTheGrantToCoinsEarnedBeforeTheFirstPlay) {
    const Early& e = GetParam();
    TempDir dir;
    // The coin video needs a filled ad; the daily reward needs none.
    const bool video = e.earned == 500;
    DriveProcess drive(video ? std::vector<std::string>{"--fresh", "--data-dir", dir.path(), "--set", "CrossPromotion.URL="}
                             : menue2e::Launch(dir.path()));
    ASSERT_NO_FATAL_FAILURE(menue2e::ToMenu(drive));
    if (video) {
        // The app-open ad that the splash asked for.
        if (drive("ads screen") != "ok none") {
            ASSERT_EQ(drive("ads close"), "ok");
        }
        drive("wait 3");  // the menu's warm-up loads the coin video
        ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
        ASSERT_TRUE(drive("ads screen").starts_with("ok _rewardedInterstitialAd "));
        ASSERT_EQ(drive("ads finish"), "ok");
        drive("frames 1");  // the reward comes back on the main thread
    } else {
        ASSERT_EQ(drive("press Wiring.DailyRewards"), "ok");
        ASSERT_EQ(drive("press DailyRewardsInterface.buttonClaim"), "ok");
        ASSERT_EQ(drive("press Wiring.CloseDailyRewards"), "ok");
    }
    ASSERT_EQ(drive("pref Earning"), "ok int " + std::to_string(e.earned));
    ASSERT_EQ(drive("pref First"), "ok absent");

    ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
    EXPECT_EQ(drive("pref Earning"), "ok int " + std::to_string(e.earned + 500));
    EXPECT_EQ(drive("pref First"), "ok int 1");
    EXPECT_EQ(drive("text DinoSelection.TotalEarning"), "ok " + std::to_string(e.earned + 500));
}

INSTANTIATE_TEST_SUITE_P(Coins, FirstRunGrantE2eTest,
                         ::testing::Values(Early{"daily_reward", 100}, Early{"coin_video", 500}),
                         [](const ::testing::TestParamInfo<Early>& info) { return std::string(info.param.name); });

} // namespace
