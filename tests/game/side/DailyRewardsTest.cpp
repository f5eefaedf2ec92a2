// The daily rewards of the menu: the streak rule over the saved last day and
// claim time, claiming, the panel's tiles and countdown, the reward clock
// (device clock at start and resume, then unscaled frame time), and the
// debug controls.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>
#include <vector>

#include "game/DailyRewards/Examples/Scripts/IntegrationDailyRewards.h"
#include "game/DailyRewards/Scripts/DailyRewardUI.h"
#include "game/DailyRewards/Scripts/DailyRewards.h"
#include "game/DailyRewards/Scripts/DailyRewardsInterface.h"
#include "game/Script/SaveKeys.h"
#include "SideFixture.h"
#include "content/SideFeatures.h"
#include "engine/Time.h"

namespace daily_rewards_test {

using engine::DateTime;
using engine::TimeSpan;
using game::SaveKeys;

constexpr const char* kStart = "2026-12-23T10:00:00+01:00";

class DailyRewardsTest : public sidetest::SideFixture {
protected:
    // The menu at `clock`, one frame run; the panel opened.
    DailyRewardsInterface* Open(const std::string& clock = kStart, bool debug = false) {
        Launch(
            [debug](engine::GameObject* c, engine::GameObject* m) {
                content::BuildDailyRewards(c, m);
                if (debug)
                    for (engine::GameObject* o : engine::Engine::Current().AllObjects())
                        if (auto* ui = o->GetComponent<DailyRewardsInterface>()) ui->isDebug = true;
            },
            clock);
        Frames(1);
        EXPECT_TRUE(PressWiring("DailyRewards"));
        return Find<DailyRewardsInterface>();
    }
    engine::PreferenceStore& Store() { return Eng().prefs(); }
    // A save as an earlier run left it: day `day` claimed at `when`.
    void Saved(int day, const std::string& when) {
        Store().SetInt(SaveKeys::LastReward, day);
        Store().SetString(SaveKeys::LastRewardTime, when);
    }
    static std::vector<DailyRewardState> States(DailyRewardsInterface* ui) {
        std::vector<DailyRewardState> out;
        for (const auto& tile : ui->dailyRewardsUI) out.push_back(tile->state);
        return out;
    }
    static DateTime At(const std::string& text) { return *DateTime::Parse(text); }
};

constexpr auto A = DailyRewardState::UNCLAIMED_AVAILABLE;
constexpr auto U = DailyRewardState::UNCLAIMED_UNAVAILABLE;
constexpr auto C = DailyRewardState::CLAIMED;

TEST_F(DailyRewardsTest, FirstRunOffersDayOneAtOnce) {
    DailyRewardsInterface* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->dailyRewards->availableReward, 1);
    EXPECT_EQ(States(ui), (std::vector{A, U, U, U, U, U, U}));
    EXPECT_TRUE(ui->dailyRewardsUI[0]->UnclaimAvailable->activeInHierarchy());
    EXPECT_FALSE(ui->dailyRewardsUI[0]->Claimed->activeInHierarchy());
    EXPECT_TRUE(ui->buttonClaim->interactable);
    EXPECT_TRUE(ui->readyToClaim);
    EXPECT_EQ(ui->textTimeDue->text, "You can claim your reward!");
    EXPECT_EQ(ui->dailyRewardsUI[0]->textDay->text, "Day 1");
    EXPECT_EQ(ui->dailyRewardsUI[0]->textReward->text, "100 coins");
    EXPECT_EQ(ui->dailyRewardsUI[6]->textDay->text, "Day 7");
    // With the debug switch off the debug controls stay hidden.
    EXPECT_FALSE(ui->panelDebug->activeInHierarchy());
}

TEST_F(DailyRewardsTest, ClaimPaysIntoBothTotalsAndSavesTheClaimTimeInRoundTripForm) {
    DailyRewardsInterface* ui = Open();
    Store().SetInt(SaveKeys::Earning, 250);
    const DateTime claimAt = ui->dailyRewards->now;
    ASSERT_TRUE(Press(ui->buttonClaim.get()));
    EXPECT_EQ(Store().GetInt(SaveKeys::Earning), 350);
    EXPECT_EQ(Store().GetInt(SaveKeys::MyRewardKey), 100);
    EXPECT_EQ(Store().GetInt(SaveKeys::LastReward), 1);
    EXPECT_EQ(Store().GetInt(SaveKeys::DebugTime, -1), 0);
    EXPECT_EQ(ui->TotalEarning->text, "350");
    const std::string saved = Store().GetString(SaveKeys::LastRewardTime);
    EXPECT_TRUE(std::regex_match(saved, std::regex(R"(2026-12-23T10:00:00\.\d{7}\+01:00)"))) << saved;
    EXPECT_EQ(At(saved), claimAt);
    EXPECT_EQ(States(ui), (std::vector{C, U, U, U, U, U, U}));
    EXPECT_TRUE(ui->dailyRewardsUI[0]->Claimed->activeInHierarchy());
    EXPECT_FALSE(ui->buttonClaim->interactable);
    Frames(1);
    EXPECT_EQ(ui->textTimeDue->text, "Come Back in 23:59:59 For Your Next Reward");
}

TEST_F(DailyRewardsTest, ClaimingWithNothingAvailablePaysNothingAndSaysSo) {
    DailyRewardsInterface* ui = Open();
    ASSERT_TRUE(Press(ui->buttonClaim.get()));
    Log();
    ui->dailyRewards->ClaimPrize();
    EXPECT_EQ(Log(), std::vector<std::string>{"error Error! The player is trying to claim the same reward twice."});
    EXPECT_EQ(Store().GetInt(SaveKeys::Earning), 100);
    EXPECT_EQ(Store().GetInt(SaveKeys::MyRewardKey), 100);
    EXPECT_FALSE(Press(ui->buttonClaim.get()));
}

TEST_F(DailyRewardsTest, TheStreakFollowsTheHoursSinceTheLastClaim) {
    struct Case {
        const char* name;
        int lastDay;
        double hoursAgo;     // before the launch clock; negative: a clock set back
        int offsetMinutes;   // the offset the claim was saved with
        int available;
        std::vector<DailyRewardState> tiles;
    };
    const std::vector<Case> cases = {
        {"a minute under 24 hours", 2, 24.0 - 1.0 / 60, 60, 0, {C, C, U, U, U, U, U}},
        {"a minute over 24 hours", 2, 24.0 + 1.0 / 60, 60, 3, {C, C, A, U, U, U, U}},
        {"30 hours", 2, 30.0, 60, 3, {C, C, A, U, U, U, U}},
        {"a minute under 48 hours", 2, 48.0 - 1.0 / 60, 60, 3, {C, C, A, U, U, U, U}},
        {"48 hours breaks the streak", 2, 48.0, 60, 1, {A, U, U, U, U, U, U}},
        {"50 hours", 2, 50.0, 60, 1, {A, U, U, U, U, U, U}},
        {"30 hours after day 7", 7, 30.0, 60, 1, {A, U, U, U, U, U, U}},
        {"the clock set back 30 hours", 2, -30.0, 60, 3, {C, C, A, U, U, U, U}},
        {"the clock set back 50 hours", 2, -50.0, 60, 1, {A, U, U, U, U, U, U}},
        {"saved at another offset, 30 hours ago", 2, 30.0, 0, 3, {C, C, A, U, U, U, U}},
        {"a saved day beyond the cycle", 9, 30.0, 60, 1, {A, U, U, U, U, U, U}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch([](engine::GameObject* cv, engine::GameObject* m) { content::BuildDailyRewards(cv, m); }, kStart);
        const DateTime claimed = (At(kStart) - TimeSpan::FromSeconds(c.hoursAgo * 3600.0)).WithOffset(c.offsetMinutes);
        Saved(c.lastDay, claimed.ToRoundTrip());
        Frames(1);
        auto* ui = Find<DailyRewardsInterface>();
        EXPECT_EQ(ui->dailyRewards->availableReward, c.available);
        EXPECT_EQ(States(ui), c.tiles);
        EXPECT_EQ(ui->buttonClaim->interactable, c.available > 0);
        EXPECT_EQ(ui->readyToClaim, c.available > 0);
    }
}

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeStartsTheStreakOverInsteadOfLockingIt) {
    Launch([](engine::GameObject* c, engine::GameObject* m) { content::BuildDailyRewards(c, m); });
    Saved(3, "yesterday at noon");
    Frames(1);
    auto* ui = Find<DailyRewardsInterface>();
    EXPECT_EQ(ui->dailyRewards->availableReward, 1);
    EXPECT_EQ(ui->dailyRewards->lastReward, 0);
    EXPECT_TRUE(ui->buttonClaim->interactable);
    bool logged = false;
    for (const auto& line : Log()) logged = logged || line.find("not a date-time") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(DailyRewardsTest, AWeekOfDailyClaimsPaysTheCycleAndStartsOver) {
    int expected = 0;
    DateTime at = At(kStart);
    const int week[] = {100, 150, 200, 300, 400, 600, 1000, 100};
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE(day);
        auto* ui = Open(at.ToRoundTrip());
        ASSERT_EQ(ui->dailyRewards->availableReward, day == 8 ? 1 : day);
        ASSERT_TRUE(Press(ui->buttonClaim.get()));
        expected += week[day - 1];
        EXPECT_EQ(Store().GetInt(SaveKeys::Earning), expected);
        EXPECT_EQ(Store().GetInt(SaveKeys::MyRewardKey), expected);
        at = at + TimeSpan::FromHours(25);
    }
}

TEST_F(DailyRewardsTest, AChangedDeviceClockCountsFromTheNextResume) {
    DailyRewardsInterface* ui = Open();
    ASSERT_TRUE(Press(ui->buttonClaim.get()));
    Eng().SetClock(At("2026-12-24T16:00:00+01:00"));  // 30 hours on
    Frames(2);
    EXPECT_EQ(ui->dailyRewards->availableReward, 0);
    EXPECT_FALSE(ui->buttonClaim->interactable);
    Eng().SetPaused(true);
    Eng().SetPaused(false);
    EXPECT_EQ(ui->dailyRewards->now, Eng().Now());
    EXPECT_EQ(ui->dailyRewards->availableReward, 2);
    Frames(1);
    EXPECT_TRUE(ui->readyToClaim);
    EXPECT_TRUE(ui->buttonClaim->interactable);
    EXPECT_EQ(States(ui), (std::vector{C, A, U, U, U, U, U}));
    EXPECT_EQ(ui->textTimeDue->text, "You can claim your reward!");
}

TEST_F(DailyRewardsTest, TheRewardClockRunsOnUnscaledTimeWhileTheGameIsPaused) {
    DailyRewardsInterface* ui = Open();
    ASSERT_TRUE(Press(ui->buttonClaim.get()));
    engine::Time::SetTimeScale(0.0f);
    // 23 hours in big frames: the countdown runs, the claim stays closed.
    Frames(23, 3600.0f);
    EXPECT_EQ(ui->textTimeDue->text, "Come Back in 01:00:00 For Your Next Reward");
    EXPECT_FALSE(ui->buttonClaim->interactable);
    Frames(1, 3600.0f);
    EXPECT_TRUE(ui->readyToClaim);
    EXPECT_TRUE(ui->buttonClaim->interactable);
    EXPECT_EQ(ui->dailyRewards->availableReward, 2);
}

TEST_F(DailyRewardsTest, TwentyFourDebugHoursOpenTheNextDayLikeOneDebugDay) {
    for (const bool byHours : {false, true}) {
        SCOPED_TRACE(byHours ? "24 x advance hour" : "advance day");
        DailyRewardsInterface* ui = Open(kStart, true);
        EXPECT_TRUE(ui->panelDebug->activeInHierarchy());
        ASSERT_TRUE(Press(ui->buttonClaim.get()));
        for (int k = 0; k < (byHours ? 23 : 0); ++k) ASSERT_TRUE(Press(ui->buttonAdvanceHour.get()));
        EXPECT_EQ(ui->dailyRewards->availableReward, 0);
        ASSERT_TRUE(Press(byHours ? ui->buttonAdvanceHour.get() : ui->buttonAdvanceDay.get()));
        EXPECT_EQ(ui->dailyRewards->availableReward, 2);
        EXPECT_TRUE(ui->buttonClaim->interactable);
        // The claim saves the clock with the debug offset, and the offset in hours.
        ASSERT_TRUE(Press(ui->buttonClaim.get()));
        EXPECT_EQ(Store().GetInt(SaveKeys::DebugTime), 24);
        EXPECT_EQ(At(Store().GetString(SaveKeys::LastRewardTime)), ui->dailyRewards->now + TimeSpan::FromHours(24));
        Store().DeleteKey(SaveKeys::LastReward);
        Store().DeleteKey(SaveKeys::LastRewardTime);
        Store().DeleteKey(SaveKeys::DebugTime);
    }
}

TEST_F(DailyRewardsTest, AClaimAtTheEndsOfTimeIsSavedReadablyAndPaysOnce) {
    struct Case {
        const char* name;
        const char* clock;
        int debugHours;        // saved by an earlier run
        const char* saved;     // the claim time written
        int savedDebugHours;   // the offset written back
    };
    // The widest offset: the whole span of dates, in whole hours.
    constexpr int kWidest = 87'649'415;
    const Case cases[] = {
        {"the clock at the last instant", "9999-12-31T23:59:59+14:00", 0, "9999-12-31T23:59:59.9999999+14:00", 0},
        {"INT_MAX debug hours", kStart, INT_MAX, "9999-12-31T23:59:59.9999999+01:00", kWidest},
        {"INT_MIN debug hours", kStart, INT_MIN, "0001-01-01T00:00:00.0000000+01:00", -kWidest},
        {"the clock at the last instant with INT_MAX debug hours", "9999-12-31T23:59:59+14:00", INT_MAX,
         "9999-12-31T23:59:59.9999999+14:00", kWidest},
        {"the clock at the first instant, set back two days", "0001-01-01T00:00:00-14:00", -48,
         "0001-01-01T00:00:00.0000000-14:00", -48},
        {"the clock at the first instant with INT_MIN debug hours", "0001-01-01T00:00:00-14:00", INT_MIN,
         "0001-01-01T00:00:00.0000000-14:00", -kWidest},
    };
    // The menu at `clock` with the panel open, two seconds on: the clock at the
    // last instant has run past it.
    auto open = [this](const char* clock) {
        Launch([](engine::GameObject* cv, engine::GameObject* m) { content::BuildDailyRewards(cv, m); }, clock);
        Frames(1);
        EXPECT_TRUE(PressWiring("DailyRewards"));
        Frames(120);
        return Find<DailyRewardsInterface>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch([](engine::GameObject*, engine::GameObject*) {}, c.clock);
        for (const char* key : {SaveKeys::LastReward, SaveKeys::LastRewardTime, SaveKeys::Earning, SaveKeys::MyRewardKey})
            Store().DeleteKey(key);
        Store().SetInt(SaveKeys::DebugTime, c.debugHours);

        DailyRewardsInterface* ui = open(c.clock);
        ASSERT_EQ(ui->dailyRewards->availableReward, 1);
        ASSERT_TRUE(Press(ui->buttonClaim.get()));
        EXPECT_EQ(Store().GetInt(SaveKeys::Earning), 100);
        const std::string saved = Store().GetString(SaveKeys::LastRewardTime);
        EXPECT_EQ(saved, c.saved);
        const auto read = DateTime::Parse(saved);
        ASSERT_TRUE(read.has_value()) << saved;
        EXPECT_EQ(*read, ui->dailyRewards->now + ui->dailyRewards->debugTime);
        EXPECT_EQ(Store().GetInt(SaveKeys::DebugTime), c.savedDebugHours);

        // Later checks, in this run and after a restart, find the day paid.
        Frames(120);
        ui->dailyRewards->CheckRewards();
        EXPECT_EQ(ui->dailyRewards->availableReward, 0);
        EXPECT_FALSE(ui->buttonClaim->interactable);
        ui->dailyRewards->ClaimPrize();
        ui = open(c.clock);
        EXPECT_EQ(ui->dailyRewards->availableReward, 0);
        EXPECT_FALSE(Press(ui->buttonClaim.get()));
        ui->dailyRewards->ClaimPrize();
        EXPECT_EQ(Store().GetInt(SaveKeys::Earning), 100);
        EXPECT_EQ(Store().GetInt(SaveKeys::MyRewardKey), 100);
        for (const auto& line : Log()) EXPECT_EQ(line.find("not a date-time"), std::string::npos) << line;
    }
}

TEST_F(DailyRewardsTest, DebugResetForgetsTheClaimsAndDayOneReturnsOnTheNextFrame) {
    DailyRewardsInterface* ui = Open(kStart, true);
    ASSERT_TRUE(Press(ui->buttonClaim.get()));
    ASSERT_TRUE(Press(ui->buttonAdvanceHour.get()));
    ASSERT_TRUE(Press(ui->buttonReset.get()));
    EXPECT_FALSE(Store().HasKey(SaveKeys::LastReward));
    EXPECT_FALSE(Store().HasKey(SaveKeys::LastRewardTime));
    EXPECT_FALSE(Store().HasKey(SaveKeys::DebugTime));
    EXPECT_EQ(ui->dailyRewards->debugTime, TimeSpan());
    EXPECT_FALSE(ui->buttonClaim->interactable);  // the display is not refreshed by the reset
    Frames(1);
    EXPECT_EQ(ui->dailyRewards->availableReward, 1);
    EXPECT_TRUE(ui->buttonClaim->interactable);
    EXPECT_EQ(States(ui), (std::vector{A, U, U, U, U, U, U}));
}

TEST_F(DailyRewardsTest, TheCountdownShowsHoursMinutesAndSecondsWithoutDays) {
    Open();
    auto* rewards = Find<DailyRewards>();
    struct Case {
        TimeSpan span;
        const char* text;
    };
    for (const Case& c : {Case{TimeSpan::FromHours(26), "02:00:00"},
                          Case{TimeSpan::FromHours(24) - TimeSpan(1), "23:59:59"},
                          Case{TimeSpan::FromSeconds(3661.5), "01:01:01"}, Case{TimeSpan(), "00:00:00"}}) {
        EXPECT_EQ(rewards->GetFormattedTime(c.span), c.text);
    }
}

TEST_F(DailyRewardsTest, ThePanelBehavesWhileClosedAndOpensOnItsTiles) {
    Launch([](engine::GameObject* c, engine::GameObject* m) { content::BuildDailyRewards(c, m); });
    Frames(1);
    auto* ui = Find<DailyRewardsInterface>();
    // The rewards run with the menu; only the tiles wait behind the closed panel.
    EXPECT_TRUE(ui->readyToClaim);
    EXPECT_FALSE(ui->buttonClaim->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Press(ui->buttonClaim.get()));
    ASSERT_TRUE(PressWiring("DailyRewards"));
    EXPECT_TRUE(Press(ui->buttonClaim.get()));
    ASSERT_TRUE(PressWiring("CloseDailyRewards"));
    EXPECT_FALSE(ui->buttonClaim->gameObject()->activeInHierarchy());
}

TEST_F(DailyRewardsTest, TheInstanceIsTheFirstOneAndALaterCopyGoes) {
    Launch([](engine::GameObject* c, engine::GameObject* m) { content::BuildDailyRewards(c, m); });
    Frames(1);
    DailyRewards* first = DailyRewards::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, Find<DailyRewards>());
    engine::GameObject* copy = engine::GameObject::Create("Copy");
    copy->AddComponent<DailyRewards>();
    const std::uint64_t copyId = copy->id();
    Frames(1);
    EXPECT_EQ(DailyRewards::instance(), first);
    EXPECT_EQ(Eng().FindById(copyId), nullptr);
}

TEST_F(DailyRewardsTest, WithoutAnyDailyRewardsTheInstanceIsMadeOnAnObjectThatSurvivesLoads) {
    Launch([](engine::GameObject*, engine::GameObject*) {});
    Frames(1);
    DailyRewards* made = DailyRewards::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->parent(), nullptr);
    ASSERT_TRUE(Eng().LoadNow("MainMenu"));
    EXPECT_EQ(DailyRewards::instance(), made);
}

TEST_F(DailyRewardsTest, ASingletonOnTheCanvasDoesNotKeepTheCanvasAcrossLoads) {
    Launch([](engine::GameObject* c, engine::GameObject* m) {
        content::BuildDailyRewards(c, m);
        for (engine::GameObject* o : engine::Engine::Current().AllObjects())
            if (auto* r = o->GetComponent<DailyRewards>()) r->isSingleton = true;
    });
    const std::uint64_t canvasId = canvas->id();
    Frames(1);
    bool logged = false;
    for (const auto& line : Log()) logged = logged || line.find("isSingleton needs a root object") != std::string::npos;
    EXPECT_TRUE(logged);
    ASSERT_TRUE(Eng().LoadNow("MainMenu"));
    EXPECT_EQ(Eng().FindById(canvasId), nullptr);
}

} // namespace
