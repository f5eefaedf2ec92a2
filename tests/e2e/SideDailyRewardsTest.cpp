// The menu's daily rewards through `rampage drive`: the streak over restarts
// at chosen device clocks, the clock command with pause and resume, the
// claim's payments and saved time, and the hidden debug controls.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/SideDrive.h"

namespace side_daily_rewards_test {

// Launch's second argument decides whether the saved values start empty or carry over from the
// previous launch. Passing false with a later clock is how these tests play a player returning
// another day.
class SideDailyRewardsTest : public sidee2e::SideDrive {
protected:
    // Starts at the given device clock and opens the rewards panel. It returns void because
    // ASSERT_EQ needs that, and a failed assertion leaves only this helper, not the calling test.
    void OpenAt(const std::string& clock, bool fresh, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--clock", clock});
        Launch(extra, fresh);
        ToMenu();
        ASSERT_EQ((*this)("press Wiring.DailyRewards"), "ok");
    }
    // Tiles count from zero, so day 1 is tile 0.
    std::string Tile(int k, const std::string& member) {
        return (*this)("get DailyRewardsInterface.dailyRewardsUI[" + std::to_string(k) + "]." + member);
    }
};

TEST_F(SideDailyRewardsTest, TheFirstClaimPaysDayOneIntoBothTotalsAndSavesItsTime) {
    OpenAt("2026-12-23T10:00:00+01:00", true);
    EXPECT_EQ((*this)("get DailyRewardsInterface.readyToClaim"), "ok true");
    EXPECT_EQ((*this)("interactable DailyRewardsInterface.buttonClaim"), "ok true");
    EXPECT_EQ((*this)("text DailyRewardsInterface.textTimeDue"), "ok You can claim your reward!");
    EXPECT_EQ(Tile(0, "state"), "ok UNCLAIMED_AVAILABLE");
    EXPECT_EQ((*this)("active DailyRewardsInterface.dailyRewardsUI[0].UnclaimAvailable"), "ok true");
    EXPECT_EQ((*this)("active DailyRewardsInterface.panelDebug"), "ok false");
    const std::string before = (*this)("pref Earning");
    // The reply reads like "ok int 250", and its first seven characters are "ok int ", leaving 250
    // to parse. A key that was never written counts as zero.
    const int coins = before == "ok absent" ? 0 : std::stoi(before.substr(7));

    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");
    // Day 1 pays 100 into both totals. Earning may already hold coins, so it is compared with its
    // earlier value, while MY_REWARD_KEY starts from nothing and is exactly 100.
    EXPECT_EQ((*this)("pref Earning"), "ok int " + std::to_string(coins + 100));
    EXPECT_EQ((*this)("pref MY_REWARD_KEY"), "ok int 100");
    EXPECT_EQ((*this)("pref LastReward"), "ok int 1");
    const std::string saved = (*this)("pref LastRewardTime");
    // The clock runs on during the way to the menu, so the last digit of the seconds is left open.
    // The seven fractional digits and the device's own offset are fixed parts of the saved form.
    EXPECT_TRUE(std::regex_match(saved, std::regex(R"(ok text 2026-12-23T10:00:0\d\.\d{7}\+01:00)"))) << saved;
    EXPECT_EQ((*this)("text DailyRewardsInterface.TotalEarning"), "ok " + std::to_string(coins + 100));
    EXPECT_EQ(Tile(0, "state"), "ok CLAIMED");
    EXPECT_EQ((*this)("active DailyRewardsInterface.dailyRewardsUI[0].Claimed"), "ok true");
    EXPECT_EQ((*this)("interactable DailyRewardsInterface.buttonClaim"), "ok false");
    (*this)("frames 1");
    // One frame after the claim slightly less than 24 hours remain, and the countdown drops the
    // fraction of a second.
    EXPECT_EQ((*this)("text DailyRewardsInterface.textTimeDue"), "ok Come Back in 23:59:59 For Your Next Reward");

    // A second claim by hand finds nothing to pay.
    (*this)("log");
    ASSERT_EQ((*this)("call DailyRewards.ClaimPrize"), "ok");
    EXPECT_TRUE(Has(Log(), "error", "Error! The player is trying to claim the same reward twice."));
    EXPECT_EQ((*this)("pref MY_REWARD_KEY"), "ok int 100");
}

// Each claim restarts the window: nothing is due for the first 24 hours, the next day's reward is
// due until 48 hours, and after that the streak falls back to day 1.
TEST_F(SideDailyRewardsTest, TheStreakOpensAfter24HoursAndBreaksAfter48AcrossRestarts) {
    OpenAt("2026-12-23T10:00:00+01:00", true);
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");

    OpenAt("2026-12-24T09:00:00+01:00", false);  // 23 hours on
    EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 0");
    EXPECT_EQ((*this)("interactable DailyRewardsInterface.buttonClaim"), "ok false");
    (*this)("frames 1");
    const std::string countdown = (*this)("text DailyRewardsInterface.textTimeDue");
    // The first claim came a few seconds after 10:00 and this panel opens a few seconds after
    // 09:00, so just under an hour remains. The seconds vary between runs and are left out of the
    // comparison.
    EXPECT_TRUE(countdown.starts_with("ok Come Back in 00:59:")) << countdown;

    OpenAt("2026-12-24T16:00:00+01:00", false);  // 30 hours on
    EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 2");
    EXPECT_EQ(Tile(0, "state"), "ok CLAIMED");
    EXPECT_EQ(Tile(1, "state"), "ok UNCLAIMED_AVAILABLE");
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");
    // Day 2 pays 150 on top of the first 100.
    EXPECT_EQ((*this)("pref MY_REWARD_KEY"), "ok int 250");
    EXPECT_EQ((*this)("pref LastReward"), "ok int 2");

    // The second claim was at 16:00 on the 24th, so its 48 hours ended at 16:00 on the 26th, two
    // hours before this clock.
    OpenAt("2026-12-26T18:00:00+01:00", false);  // 50 hours after day 2
    EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 1");
    EXPECT_EQ(Tile(0, "state"), "ok UNCLAIMED_AVAILABLE");
    EXPECT_EQ(Tile(1, "state"), "ok UNCLAIMED_UNAVAILABLE");
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");
    // The restarted streak pays day 1's 100 again, taking 250 to 350. Breaking the streak costs
    // the position in it, not the coins already earned.
    EXPECT_EQ((*this)("pref MY_REWARD_KEY"), "ok int 350");
    EXPECT_EQ((*this)("pref LastReward"), "ok int 1");
}

// The rewards keep their own running time and read the device clock again only on resume, so a
// jump has no effect while the game stays in front.
TEST_F(SideDailyRewardsTest, AClockJumpCountsFromTheNextResume) {
    OpenAt("2026-12-23T10:00:00+01:00", true);
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");
    ASSERT_EQ((*this)("clock 2026-12-24T16:00:00+01:00"), "ok");
    (*this)("frames 2");
    // The device clock already says 30 hours later, but two frames have not made the reward
    // available.
    EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 0");
    EXPECT_EQ((*this)("interactable DailyRewardsInterface.buttonClaim"), "ok false");
    ASSERT_EQ((*this)("pause"), "ok");
    ASSERT_EQ((*this)("resume"), "ok");
    const std::string now = (*this)("get DailyRewards.now");
    EXPECT_TRUE(now.starts_with("ok 2026-12-24T16:00:00.")) << now;
    EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 2");
    (*this)("frames 1");
    EXPECT_EQ((*this)("get DailyRewardsInterface.readyToClaim"), "ok true");
    EXPECT_EQ((*this)("interactable DailyRewardsInterface.buttonClaim"), "ok true");
    EXPECT_EQ((*this)("text DailyRewardsInterface.textTimeDue"), "ok You can claim your reward!");
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");
    EXPECT_EQ((*this)("pref LastReward"), "ok int 2");
    // The claim is saved at the time after the jump, so the next 24 hours count from there.
    const std::string saved = (*this)("pref LastRewardTime");
    EXPECT_TRUE(saved.starts_with("ok text 2026-12-24T16:00:00.")) << saved;
}

TEST_F(SideDailyRewardsTest, AClaimAtTheEndsOfTimeIsSavedReadablyAndALaterCheckDoesNotPayAgain) {
    struct Case {
        const char* clock;
        const char* debugHours;  // as an earlier run saved it; empty: none
        const char* saved;
    };
    // The first clock reaches the end of year 9999 on its own. The other two get there through the
    // saved hours: 2147483647 hours is roughly 245000 years, far past the last date that can be
    // written, and the negative one is as far before year 1. Each is held at the nearest end, and
    // the offset is kept.
    const Case cases[] = {
        {"9999-12-31T23:59:59+14:00", "", "9999-12-31T23:59:59.9999999+14:00"},
        {"2026-12-23T10:00:00+01:00", "2147483647", "9999-12-31T23:59:59.9999999+01:00"},
        {"2026-12-23T10:00:00+01:00", "-2147483648", "0001-01-01T00:00:00.0000000+01:00"},
    };
    // The steps of OpenAt are written out for the first launch because the debug hours must be
    // saved between the launch and the menu.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock + std::string(" ") + c.debugHours);
        // The way to the menu takes six seconds: the clock at the last instant has run past it.
        Launch({"--clock", c.clock}, true);
        if (*c.debugHours) {
            ASSERT_EQ((*this)(std::string("setpref DebugTime int ") + c.debugHours), "ok");
        }
        ToMenu();
        ASSERT_EQ((*this)("press Wiring.DailyRewards"), "ok");
        ASSERT_EQ((*this)("get DailyRewards.availableReward"), "ok 1");
        const std::string before = (*this)("pref Earning");
        const int coins = before == "ok absent" ? 0 : std::stoi(before.substr(7));
        ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");
        EXPECT_EQ((*this)("pref LastRewardTime"), std::string("ok text ") + c.saved);
        EXPECT_EQ((*this)("pref Earning"), "ok int " + std::to_string(coins + 100));

        (*this)("wait 2");
        // The saved time sits at the very end of the range, where adding or subtracting hours
        // would overflow. The check must still conclude that nothing is due.
        ASSERT_EQ((*this)("call DailyRewards.CheckRewards"), "ok");
        EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 0");
        // This launch keeps the saved values, debug hours included, so the claim time has to be
        // read back from its text and compared under the same shift.
        OpenAt(c.clock, false);
        EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 0");
        EXPECT_EQ((*this)("interactable DailyRewardsInterface.buttonClaim"), "ok false");
        ASSERT_EQ((*this)("call DailyRewards.ClaimPrize"), "ok");
        EXPECT_EQ((*this)("pref Earning"), "ok int " + std::to_string(coins + 100));
        EXPECT_EQ((*this)("pref MY_REWARD_KEY"), "ok int 100");
        // The saved text was accepted as a date-time on the way back in; otherwise the claim could
        // be taken as never made and paid again.
        EXPECT_FALSE(Has(Log(), "error", "not a date-time"));
    }
}

TEST_F(SideDailyRewardsTest, TheDebugControlsShowOnlyWhenSwitchedOn) {
    OpenAt("2026-12-23T10:00:00+01:00", true, {"--set", "DailyRewardsInterface.isDebug=true"});
    EXPECT_EQ((*this)("active DailyRewardsInterface.panelDebug"), "ok true");
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonClaim"), "ok");
    // Moves the rewards' time on by one day, shown as 1.00:00:00, without touching the device
    // clock. Exactly 24 hours after the claim is enough for day 2 to open.
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonAdvanceDay"), "ok");
    EXPECT_EQ((*this)("get DailyRewards.debugTime"), "ok 1.00:00:00");
    EXPECT_EQ((*this)("get DailyRewards.availableReward"), "ok 2");
    ASSERT_EQ((*this)("press DailyRewardsInterface.buttonReset"), "ok");
    // Reset removes the keys rather than writing zeros, which leaves them as they are before a
    // first claim.
    EXPECT_EQ((*this)("pref LastReward"), "ok absent");
    EXPECT_EQ((*this)("pref LastRewardTime"), "ok absent");
    EXPECT_EQ((*this)("pref DebugTime"), "ok absent");
}

} // namespace
