// The level-end scene as the game builds it: the reward of a completed level,
// the level key and unlocked-level count it moves, the review prompt, and
// the ways on (Restart, Next, Home).
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "MenuFixture.h"
#include "game/Script/GameOver.h"
#include "services/SimulatedServices.h"

namespace game_over_test {

using menutest::kThreeSeconds;
using menutest::MenuFixture;

// Checks how the level-end scene turns a finished level into coins, progress and a way on.
// EndLevel() writes the state a level leaves behind, a test may then change scores or coins, and
// LoadGameOver() runs the scene on it, so that order matters. Outcome 1 is a completed level, 2 a
// failed one and 0 none. Levels are saved from 0 while the unlocked count starts at 1, so level 3
// with count 4 is the highest open level. Statics and saved keys carry over between rounds of a
// loop.
class GameOverTest : public MenuFixture {
protected:
    // Ends a level of `family` in `mode` at `level` with `outcome`, as the level scene leaves it.
    void EndLevel(int outcome, game::Family family = game::Family::Dino, game::Mode mode = game::Mode::City,
                  int level = 0, int unlocked = 1) {
        const game::FamilyKeys& keys = game::SaveKeys::Of(family);
        const auto m = static_cast<std::size_t>(mode);
        // Sets this family's flag and leaves the others alone, so two calls for different families
        // leave both flagged.
        game::FamilyFlag(family) = 1;
        Store().SetInt(keys.modeFlag[m], 1);
        // The mode is index 0 or 1, so 1 - m is the other one. Clearing it leaves a single mode
        // flagged for this family.
        Store().SetInt(keys.modeFlag[1 - m], 0);
        Store().SetInt(keys.level[m], level);
        Store().SetInt(keys.unlockedCount[m], unlocked);
        GameController::GameOver = outcome;
    }
    void LoadGameOver() {
        // ASSERT needs a void function, and a failure here leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(Eng().LoadNow("GameOver"));
        Frames(1);
    }
    // Looked up anew on each call, since loading the scene again replaces the object.
    GameOver* End() const { return Find<GameOver>(); }

    // The store review service, for the review prompt.
    std::unique_ptr<services::SimulatedServices> simulated =
        services::SimulatedServices::Install(Eng(), services::ServiceOptions{});
};

TEST_F(GameOverTest, AFailedLevelShowsOnlyTheFailPanelAndPaysNothing) {
    EndLevel(2, game::Family::Bear, game::Mode::Village, 3, 4);
    Store().SetInt("Earning", 700);
    // Would make a reward of 550 if a failed level were paid.
    GameController::PropsScore = 50;
    LoadGameOver();
    EXPECT_TRUE(Shown(End()->FailPanel));
    EXPECT_FALSE(Shown(End()->CompletePanel));
    EXPECT_EQ(Store().GetInt("Earning"), 700);
    EXPECT_EQ(Store().GetInt("dino2Level_2"), 3);
    EXPECT_EQ(Store().GetInt("UnlocLeveldino2_2"), 4);

    // Restart replays the same level.
    End()->Restart();
    // Failing did not move the key on, so Restart has no step to take back and must not go down to
    // 2.
    EXPECT_EQ(Store().GetInt("dino2Level_2"), 3);
}

TEST_F(GameOverTest, NoOutcomeShowsAndChangesNothing) {
    EndLevel(0);
    LoadGameOver();
    EXPECT_FALSE(Shown(End()->FailPanel));
    EXPECT_FALSE(Shown(End()->CompletePanel));
    // Checks for the key itself, because reading an absent balance gives 0 and would hide a
    // needless write.
    EXPECT_FALSE(Store().HasKey("Earning"));
    EXPECT_EQ(Store().GetInt("dLevel_1"), 0);
}

TEST_F(GameOverTest, TheRewardIsTheScorePlus500AddedToTheCoins) {
    struct Case {
        int props, prey;
        std::optional<int> balance;
        const char* shown;
        int after;
    };
    // 6 + 40 + 500 = 546, and 1000 + 546 = 1546. The second case needs its balance deleted,
    // because the first leaves 1546 in the store.
    for (const Case c : {Case{6, 40, 1000, "546", 1546}, Case{0, 0, std::nullopt, "500", 500}}) {
        SCOPED_TRACE(c.shown);
        EndLevel(1);
        GameController::PropsScore = c.props;
        AnimalAttack::Currentscore = c.prey;
        if (c.balance) Store().SetInt("Earning", *c.balance);
        else Store().DeleteKey("Earning");
        LoadGameOver();
        EXPECT_TRUE(Shown(End()->CompletePanel));
        EXPECT_EQ(End()->Score->text, c.shown);
        EXPECT_EQ(Store().GetInt("Earning"), c.after);
    }
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST_F(GameOverTest, TheRewardNeverWrapsTheBalanceAndADamagedBalanceCountsAsNone) {
    struct Case {
        int props, prey, balance;
        const char* shown;
        int after;
    };
    // 2147483400 has room for 247 more coins, so adding 500 stops at kMax. A negative balance
    // counts as 0, so kMin with a reward of 546 ends at 546. The score shown is the reward itself,
    // even when the balance cannot take it in full.
    const Case cases[] = {
        {0, 0, 2147483400, "500", kMax},
        {6, 40, kMax, "546", kMax},
        // A score so high that the reward itself would wrap.
        {kMax, 1, 0, "2147483647", kMax},
        {0, 0, -5000, "500", 500},
        {6, 40, kMin, "546", 546},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // Drops the flags and scores of the previous round before EndLevel() sets new ones.
        ResetStatics();
        EndLevel(1);
        GameController::PropsScore = c.props;
        AnimalAttack::Currentscore = c.prey;
        Store().SetInt("Earning", c.balance);
        LoadGameOver();
        EXPECT_EQ(End()->Score->text, c.shown);
        EXPECT_EQ(Store().GetInt("Earning"), c.after);
    }
}

TEST_F(GameOverTest, AKeyOrCountOutOfRangeNeitherWrapsNorLocksTheMode) {
    struct Case {
        int level, unlocked;            // saved as the level ends
        int levelAfter, unlockedAfter;  // once it has ended
        bool next;
        int levelAfterRestart;
    };
    // Valid levels are 0 to 9. Completing level 9 saves 10, which names no level, and Restart
    // takes it back to 9. A key that was out of range from the start is not advanced, so Restart
    // has nothing to undo. Counts above 10 are kept as saved, neither lowered nor raised.
    const Case cases[] = {
        // A level key that names no level: nothing advances, no Next, Restart moves nothing.
        {kMin, 5, kMin, 5, false, kMin},
        {-1, 5, -1, 5, false, -1},
        {10, 10, 10, 10, false, 10},
        {11, 10, 11, 10, false, 11},
        {kMax, 10, kMax, 10, false, kMax},
        // A count below 1 counts as the first level open, so completing it opens the second.
        {0, -1, 1, 2, true, 0},
        {0, kMin, 1, 2, true, 0},
        // A count above 10 counts as all ten open.
        {4, 11, 5, 11, true, 4},
        {9, kMax, 10, kMax, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", count " << c.unlocked);
        ResetStatics();
        EndLevel(1, game::Family::Gorilla, game::Mode::Village, c.level, c.unlocked);
        Store().SetInt("Earning", 100);
        LoadGameOver();
        // The reward of 500 is paid in all of these cases, whatever the key or count holds.
        EXPECT_EQ(Store().GetInt("Earning"), 600);
        EXPECT_EQ(Store().GetInt("dino3Level_2"), c.levelAfter);
        EXPECT_EQ(Store().GetInt("UnlocLeveldino3_2"), c.unlockedAfter);
        EXPECT_EQ(Shown(End()->Nextbutton), c.next);
        EXPECT_TRUE(Shown(End()->CompletePanel));
        End()->Restart();
        EXPECT_EQ(Store().GetInt("dino3Level_2"), c.levelAfterRestart);
    }
}

TEST_F(GameOverTest, CompletingALevelAdvancesTheKeyAndOpensTheNextOnlyFromTheHighest) {
    struct Case {
        game::Family family;
        game::Mode mode;
        int level, unlocked;
        int levelAfter, unlockedAfter;
        bool next;
    };
    // Finishing level 3 with count 4 is finishing the highest open level, so the count becomes 5.
    // Finishing level 1 with count 6 moves the key to 2 and leaves the count alone.
    const Case cases[] = {
        {game::Family::Dino, game::Mode::City, 3, 4, 4, 5, true},
        // Replaying an old level opens nothing.
        {game::Family::Gorilla, game::Mode::City, 1, 6, 2, 6, true},
        {game::Family::Tiger, game::Mode::Village, 8, 9, 9, 10, true},
        // The tenth level: no next one, the count stays at 10.
        {game::Family::Bear, game::Mode::Village, 9, 10, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << game::SaveKeys::Of(c.family).name << " level " << c.level);
        // Needed because the first flagged family wins: the Dino flag of the first round would
        // otherwise take the later families' progress.
        ResetStatics();
        EndLevel(1, c.family, c.mode, c.level, c.unlocked);
        LoadGameOver();
        const game::FamilyKeys& keys = game::SaveKeys::Of(c.family);
        const auto m = static_cast<std::size_t>(c.mode);
        EXPECT_EQ(Store().GetInt(keys.level[m]), c.levelAfter);
        EXPECT_EQ(Store().GetInt(keys.unlockedCount[m]), c.unlockedAfter);
        EXPECT_EQ(Shown(End()->Nextbutton), c.next);
        EXPECT_TRUE(Shown(End()->CompletePanel));
    }
}

TEST_F(GameOverTest, TheFirstFlaggedFamilyInOrderIsTheOneAdvanced) {
    EndLevel(1, game::Family::Tiger, game::Mode::City, 2, 3);
    // The Gorilla is flagged second but comes first in family order, so its key goes from 5 to 6
    // while the Tiger's stays at 2.
    EndLevel(1, game::Family::Gorilla, game::Mode::City, 5, 6);
    LoadGameOver();
    EXPECT_EQ(Store().GetInt("dino3Level_1"), 6);
    EXPECT_EQ(Store().GetInt("tLevel_1"), 2);
}

TEST_F(GameOverTest, WithoutAFamilyOrAModeTheRewardIsPaidAndNoKeyMoves) {
    for (const bool noFamily : {true, false}) {
        SCOPED_TRACE(noFamily ? "no family flag" : "no mode flag");
        ResetStatics();
        EndLevel(1, game::Family::Dino, game::Mode::City, 4, 5);
        // EndLevel() has already cleared the village flag, so clearing "dCity" in the other branch
        // leaves the family without a mode.
        if (noFamily)
            DinoSelection::dinoselect = 0;
        else
            Store().SetInt("dCity", 0);
        Store().SetInt("Earning", 0);
        LoadGameOver();
        EXPECT_EQ(Store().GetInt("Earning"), 500);
        EXPECT_EQ(Store().GetInt("dLevel_1"), 4);
        EXPECT_EQ(Store().GetInt("UnlocLeveld_1"), 5);
        EXPECT_TRUE(Shown(End()->CompletePanel));
        // Next stays available here, unlike for a level key that is out of range.
        EXPECT_TRUE(Shown(End()->Nextbutton));
    }
}

TEST_F(GameOverTest, RestartReplaysTheCompletedLevelOnceAndKeepsWhatItGave) {
    EndLevel(1, game::Family::Dino, game::Mode::Village, 0, 1);
    LoadGameOver();
    // Completing level 0 has moved the key to 1. Restart is then checked to take back exactly this
    // step.
    ASSERT_EQ(Store().GetInt("dLevel_2"), 1);
    const int coins = Store().GetInt("Earning");
    End()->Restart();
    EXPECT_EQ(Store().GetInt("dLevel_2"), 0);
    EXPECT_TRUE(Shown(End()->Loading));
    // A second tap while the overlay shows must not reach level -1.
    End()->Restart();
    EXPECT_EQ(Store().GetInt("dLevel_2"), 0);
    // Replaying takes back the key alone: the second level stays open and the reward stays paid.
    EXPECT_EQ(Store().GetInt("UnlocLeveld_2"), 2);
    EXPECT_EQ(Store().GetInt("Earning"), coins);
    // One frame short of three seconds the old scene must still be there, and the next frame
    // brings the new one.
    Frames(kThreeSeconds - 1);
    EXPECT_EQ(Scene(), "GameOver");
    Frames(1);
    EXPECT_EQ(Scene(), "GamePlay");
}

TEST_F(GameOverTest, NextAndHomeLoadTheirSceneThreeSecondsLater) {
    struct Case {
        void (GameOver::*press)();
        const char* scene;
    };
    // The buttons' operations are called through member pointers, so both ways on share the same
    // timing checks.
    for (const Case c : {Case{&GameOver::Next, "GamePlay"}, Case{&GameOver::Home, "MainMenu"}}) {
        SCOPED_TRACE(c.scene);
        EndLevel(1);
        LoadGameOver();
        (End()->*c.press)();
        EXPECT_TRUE(Shown(End()->Loading));
        Frames(kThreeSeconds - 1);
        EXPECT_EQ(Scene(), "GameOver");
        Frames(1);
        EXPECT_EQ(Scene(), c.scene);
    }
}

TEST_F(GameOverTest, OnlyTheDinoFamilysSecondLevelStartsTheReview) {
    struct Case {
        game::Family family;
        game::Mode mode;
        int level;
        bool review;
    };
    // Level 1 is the second level, as levels count from 0. Both modes of the Dino family qualify,
    // while its third level and the Bear's second do not.
    const Case cases[] = {
        {game::Family::Dino, game::Mode::City, 1, true},
        {game::Family::Dino, game::Mode::Village, 1, true},
        {game::Family::Dino, game::Mode::City, 2, false},
        {game::Family::Bear, game::Mode::City, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << game::SaveKeys::Of(c.family).name << " level " << c.level);
        ResetStatics();
        EndLevel(1, c.family, c.mode, c.level, 9);
        LoadGameOver();
        Frames(3);
        // Draining also empties the record, so a request from one round is not counted in the
        // next.
        const auto calls = simulated->DrainReviews();
        // The emptiness check has to come first, since front() on an empty container is undefined.
        EXPECT_EQ(!calls.empty() && calls.front() == "request", c.review);
    }
}

TEST_F(GameOverTest, TheEndButtonsRunTheLevelEndOperations) {
    EndLevel(1);
    LoadGameOver();
    // Collects the operations of the panel's direct children in child order. Buttons nested deeper
    // are not seen.
    auto operations = [](const engine::Handle<engine::GameObject>& panel) {
        std::vector<std::string> out;
        for (engine::GameObject* child : panel->children())
            if (auto* b = child->GetComponent<engine::Button>())
                for (const auto& l : b->listeners) out.push_back(l.operation);
        return out;
    };
    // Comparing whole lists makes a missing, extra or reordered button fail. The names are matched
    // as text, so the spelling has to agree exactly.
    EXPECT_EQ(operations(End()->CompletePanel),
              (std::vector<std::string>{"Next", "Restart", "Home", "DoubleReward", "Refrence"}));
    EXPECT_EQ(operations(End()->FailPanel), (std::vector<std::string>{"Restart", "Home", "DoubleReward"}));
}

} // namespace
