// The level end's rewards through `rampage drive`, after levels really played
// with teleport: the coins a score pays, the level key and the open levels it
// moves, the tenth level and its replay, a caught animal, the review prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/LevelTestSupport.h"
#include "e2e/MenuDrive.h"
#include "support/DriveProcess.h"

using leveltest::Point;
using testsupport::DriveProcess;
using testsupport::TempDir;

namespace level_end_rewards_test {

// The saved keys of one family and mode, and the driver names that reach them.
struct Keys {
    std::string family, selection, levels, suffix;  // suffix: "1" City, "2" Village
    std::string levelKey, unlocked, modeFlag, otherModeFlag, levelIndex, levelGroups;
};

Keys KeysOf(const std::string& family, const std::string& mode) {
    const bool city = mode == "City";
    const std::string s = city ? "1" : "2";
    const std::string m = city ? "City" : "Village";
    if (family == "Bear")
        return {family, "Dino2Selection", "LevelSelection_dino2", s, "dino2Level_" + s, "UnlocLeveldino2_" + s,
                city ? "dino2City" : "dino2Rural", city ? "dino2Rural" : "dino2City",
                "GameController.Bear" + m + "Lv", "GameController.Bear" + m + "Level"};
    if (family == "Gorilla")
        return {family, "Dino3Selection", "LevelSelection_dino3", s, "dino3Level_" + s, "UnlocLeveldino3_" + s,
                city ? "dino3City" : "dino3Rural", city ? "dino3Rural" : "dino3City",
                "GameController.Gorilla" + m + "Lv", "GameController.Gorilla" + m + "Level"};
    if (family == "Tiger")
        return {family, "Dino4Selection", "LevelSelection_dino4", s, "tLevel_" + s, "UnlocLeveldino4_" + s,
                city ? "tCity" : "tRural", city ? "tRural" : "tCity",
                "GameController.Tiger" + m + "Lv", "GameController.Tiger" + m + "Level"};
    return {"Dino", "DinoSelection", "LevelSelection_dino", s, "dLevel_" + s, "UnlocLeveld_" + s,
            city ? "dCity" : "dRural", city ? "dRural" : "dCity",
            city ? "GameController.DinoCityLv" : "GameController.DinovillageLv", "GameController.Dino" + m + "Level"};
}

// The objective counter that a prey kind (2 to 5) or prop kind (6, 7) lowers.
const char* CounterOf(int kind) {
    switch (kind) {
    case 2: return "MaleDeadnumber";
    case 3: return "CowDeadnumber";
    case 4: return "SheepDeadnumber";
    case 5: return "RabbiDeadnumber";
    case 6: return "BusDeadnumber";
    case 7: return "BuildingDeadnumber";
    default: return nullptr;
    }
}

using menue2e::IntOf;

class LevelEndRewardsTest : public ::testing::Test {
protected:
    TempDir dir;
    DriveProcess drive{menue2e::Launch(dir.path())};

    // From launch into LEVEL, chosen on the level panel as a player chooses it,
    // with UNLOCKED levels of the mode open; the level's first frame has run.
    void Enter(const Keys& k, int level, int unlocked) {
        ASSERT_NO_FATAL_FAILURE(menue2e::ToMenu(drive));
        ASSERT_EQ(drive("setpref " + k.unlocked + " int " + std::to_string(unlocked)), "ok");
        ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
        ASSERT_EQ(drive("press Wiring.Family " + k.family), "ok");
        ASSERT_EQ(drive("press " + k.selection + ".SelectButton_"), "ok");
        ASSERT_EQ(drive("press " + k.levels + ".LevelCounter_" + k.suffix + " " + std::to_string(level)), "ok");
        drive("wait 3");
        ASSERT_EQ(drive("scene"), "ok GamePlay");
        drive("frames 1");
        ASSERT_EQ(drive("get " + k.levelIndex), "ok " + std::to_string(level));
    }

    int Counter(int kind) { return IntOf(drive(std::string("get GameController.") + CounterOf(kind))); }

    // Meets every objective as a player would, quicker: the body onto each
    // prop that still counts, then the mouth onto each prey that still counts.
    void MeetObjectives() {
        const Point rest = leveltest::ParsePoint(drive("pos player"));
        std::vector<std::string> props;
        const int nProps = IntOf(drive("count Tag.Prop"));
        for (int k = 0; k < nProps; ++k) {
            const std::string kind = drive("get Tag.Prop#" + std::to_string(k) + ".ObjectBreak.myID");
            if (kind == "ok 6" || kind == "ok 7")
                props.push_back(kind.substr(3) + " @" + drive("id Tag.Prop#" + std::to_string(k)).substr(3));
        }
        for (const std::string& p : props) {
            if (Counter(std::stoi(p.substr(0, 1))) == 0) continue;
            const std::string at = p.substr(2);
            ASSERT_EQ(leveltest::Teleport(drive, leveltest::ParsePoint(drive("pos " + at))), "ok");
            drive("frames 1");
            ASSERT_EQ(leveltest::Teleport(drive, rest), "ok");
            drive("frames 1");
            ASSERT_EQ(drive("exists " + at), "ok false") << "not smashed: " << at;
        }
        std::vector<std::pair<int, std::string>> prey;
        const int nPrey = IntOf(drive("count AnimalAttack"));
        for (int k = 0; k < nPrey; ++k) {
            const std::string n = std::to_string(k);
            prey.emplace_back(IntOf(drive("get AnimalAttack#" + n + ".ID")), "@" + drive("id AnimalAttack#" + n + ".anim").substr(3));
        }
        for (const auto& [kind, at] : prey) {
            if (!CounterOf(kind) || Counter(kind) == 0) continue;
            const int before = Counter(kind);
            ASSERT_EQ(leveltest::MouthOnto(drive, leveltest::ParsePoint(drive("pos " + at))), "ok");
            drive("frames 1");
            ASSERT_EQ(Counter(kind), before - 1) << "not eaten: " << at;
        }
        ASSERT_EQ(drive("get GameController.GameOver"), "ok 1");
    }

    // Runs frames until the level end has loaded and its set-up has run.
    void ToLevelEnd() {
        for (int k = 0; k < 60 && drive("scene") == "ok GamePlay"; ++k) drive("frames 10");
        ASSERT_EQ(drive("scene"), "ok GameOver");
        drive("frames 1");
    }

    // The reward the level end shows: its score plus 500, as shown.
    int ShownReward() {
        const int score = IntOf(drive("get GameController.PropsScore")) + IntOf(drive("get AnimalAttack.Currentscore"));
        const std::string shown = drive("text GameOver.Score");
        EXPECT_EQ(shown, "ok " + std::to_string(score + 500));
        return IntOf(shown);
    }
};

// Four humans (10 each), four buses and two buildings (1 each): the ninth Dino City level.
TEST_F(LevelEndRewardsTest, AScoreOf46WithABalanceOf1000Shows546AndLeaves1546) {
    const Keys k = KeysOf("Dino", "City");
    ASSERT_NO_FATAL_FAILURE(Enter(k, 8, 10));
    ASSERT_EQ(drive("setpref Earning int 1000"), "ok");
    ASSERT_NO_FATAL_FAILURE(MeetObjectives());
    EXPECT_EQ(drive("get GameController.PropsScore"), "ok 6");
    EXPECT_EQ(drive("get AnimalAttack.Currentscore"), "ok 40");
    EXPECT_EQ(drive("text GameController.Scoretext"), "ok 46");
    ASSERT_NO_FATAL_FAILURE(ToLevelEnd());
    EXPECT_EQ(drive("text GameOver.Score"), "ok 546");
    EXPECT_EQ(drive("pref Earning"), "ok int 1546");
    EXPECT_EQ(drive("active GameOver.CompletePanel"), "ok true");
    EXPECT_EQ(drive("active GameOver.FailPanel"), "ok false");
    // Paid once: more frames of the level end pay nothing more.
    drive("wait 2");
    EXPECT_EQ(drive("pref Earning"), "ok int 1546");
}

struct Completion {
    const char* family;
    const char* mode;
    int level;     // the level played
    int unlocked;  // levels of the mode open before it
    int openAfter; // levels open after it
    bool next;     // whether Next is shown
};

class LevelEndRewardsKeys : public LevelEndRewardsTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(LevelEndRewardsKeys, CompletionMovesTheKeyOnAndOpensALevelOnlyFromTheHighestOpenOne) {
    const Completion& c = GetParam();
    const Keys k = KeysOf(c.family, c.mode);
    ASSERT_NO_FATAL_FAILURE(Enter(k, c.level, c.unlocked));
    ASSERT_EQ(drive("setpref Earning int 700"), "ok");
    ASSERT_NO_FATAL_FAILURE(MeetObjectives());
    ASSERT_NO_FATAL_FAILURE(ToLevelEnd());
    const int reward = ShownReward();
    EXPECT_EQ(drive("pref Earning"), "ok int " + std::to_string(700 + reward));
    EXPECT_EQ(drive("pref " + k.levelKey), "ok int " + std::to_string(c.level + 1));
    EXPECT_EQ(drive("pref " + k.unlocked), "ok int " + std::to_string(c.openAfter));
    EXPECT_EQ(drive("active GameOver.Nextbutton"), c.next ? "ok true" : "ok false");
    EXPECT_EQ(drive("active GameOver.CompletePanel"), "ok true");
    // The other mode and the mode flags are the choice's, untouched.
    const Keys other = KeysOf(c.family, std::string(c.mode) == "City" ? "Village" : "City");
    EXPECT_EQ(drive("pref " + other.levelKey), "ok absent");
    EXPECT_EQ(drive("pref " + k.modeFlag), "ok int 1");
    EXPECT_EQ(drive("pref " + k.otherModeFlag), "ok int 0");

    // Home: the family's level panel opens what the completion left open.
    ASSERT_EQ(drive("press GameOver.Home"), "ok");
    drive("wait 3.1");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
    ASSERT_EQ(drive("press Wiring.Family " + k.family), "ok");
    ASSERT_EQ(drive("press " + k.selection + ".SelectButton_"), "ok");
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drive("active " + k.levels + ".levelButton_" + k.suffix + "[" + std::to_string(i) + "]/0"),
                  i < c.openAfter ? "ok false" : "ok true");
    }
    EXPECT_EQ(drive("pref Earning"), "ok int " + std::to_string(700 + reward));
}

INSTANTIATE_TEST_SUITE_P(LevelEndRewards, LevelEndRewardsKeys,
                         ::testing::Values(Completion{"Dino", "City", 3, 4, 5, true},      // the highest open one
                                           Completion{"Bear", "City", 1, 6, 6, true},      // an older open one, replayed
                                           Completion{"Gorilla", "Village", 0, 3, 3, true},
                                           Completion{"Tiger", "Village", 8, 9, 10, true}, // the ninth opens the tenth
                                           Completion{"Tiger", "City", 9, 10, 10, false}), // the tenth: no Next
                         [](const auto& info) {
                             const Completion& c = info.param;
                             return std::string(c.family) + c.mode + "Level" + std::to_string(c.level) + "Of" +
                                    std::to_string(c.unlocked);
                         });

TEST_F(LevelEndRewardsTest, RestartAfterTheTenthLevelSetsTheKeyBackToNineAndPlaysItAgain) {
    const Keys k = KeysOf("Dino", "Village");
    ASSERT_NO_FATAL_FAILURE(Enter(k, 9, 10));
    ASSERT_NO_FATAL_FAILURE(MeetObjectives());
    ASSERT_NO_FATAL_FAILURE(ToLevelEnd());
    const int reward = ShownReward();
    EXPECT_EQ(drive("pref " + k.levelKey), "ok int 10");
    EXPECT_EQ(drive("pref " + k.unlocked), "ok int 10");
    EXPECT_EQ(drive("active GameOver.Nextbutton"), "ok false");
    ASSERT_EQ(drive("press GameOver.Restart"), "ok");
    EXPECT_EQ(drive("pref " + k.levelKey), "ok int 9");
    drive("wait 3");
    ASSERT_EQ(drive("scene"), "ok GamePlay");
    drive("frames 1");
    EXPECT_EQ(drive("get " + k.levelIndex), "ok 9");
    EXPECT_EQ(drive("active " + k.levelGroups + "[9]"), "ok true");
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 1");  // the last outcome, until this level ends
    EXPECT_EQ(drive("pref " + k.levelKey), "ok int 9");
    EXPECT_EQ(drive("pref " + k.unlocked), "ok int 10");
    // The first run's grant and this completion's reward stay.
    EXPECT_EQ(drive("pref Earning"), "ok int " + std::to_string(500 + reward));
}

TEST_F(LevelEndRewardsTest, ACaughtAnimalPaysNothingAndMovesNoKey) {
    const Keys k = KeysOf("Dino", "City");
    ASSERT_NO_FATAL_FAILURE(Enter(k, 2, 3));
    ASSERT_EQ(drive("setpref Earning int 1000"), "ok");
    // Something eaten first, so that there is a score it could pay.
    const std::string prey = "@" + drive("id AnimalAttack#0.anim").substr(3);
    ASSERT_EQ(leveltest::MouthOnto(drive, leveltest::ParsePoint(drive("pos " + prey))), "ok");
    drive("frames 1");
    ASSERT_GT(IntOf(drive("get AnimalAttack.Currentscore")), 0);
    ASSERT_EQ(leveltest::Teleport(drive, leveltest::ParsePoint(drive("pos Tag.Catcher"))), "ok");
    drive("frames 1");
    ASSERT_EQ(drive("get GameController.GameOver"), "ok 2");
    ASSERT_NO_FATAL_FAILURE(ToLevelEnd());
    EXPECT_EQ(drive("active GameOver.FailPanel"), "ok true");
    EXPECT_EQ(drive("active GameOver.CompletePanel"), "ok false");
    EXPECT_EQ(drive("active GameOver.Nextbutton"), "ok false");
    EXPECT_EQ(drive("pref Earning"), "ok int 1000");
    EXPECT_EQ(drive("pref " + k.levelKey), "ok int 2");
    EXPECT_EQ(drive("pref " + k.unlocked), "ok int 3");
    EXPECT_EQ(drive("pref " + k.modeFlag), "ok int 1");
    EXPECT_EQ(drive("pref " + k.otherModeFlag), "ok int 0");
    EXPECT_EQ(drive("reviews"), "ok 0");
    // Restart plays the same level again, and still nothing is paid or moved.
    ASSERT_EQ(drive("press GameOver.Restart"), "ok");
    drive("wait 3");
    ASSERT_EQ(drive("scene"), "ok GamePlay");
    drive("frames 1");
    EXPECT_EQ(drive("get " + k.levelIndex), "ok 2");
    EXPECT_EQ(drive("pref " + k.levelKey), "ok int 2");
    EXPECT_EQ(drive("pref " + k.unlocked), "ok int 3");
    EXPECT_EQ(drive("pref Earning"), "ok int 1000");
}

struct SecondLevel {
    const char* family;
    const char* mode;
    bool review;
};

class LevelEndRewardsReview : public LevelEndRewardsTest, public ::testing::WithParamInterface<SecondLevel> {};

TEST_P(LevelEndRewardsReview, OnlyTheDinoFamilysSecondLevelAsksForAReview) {
    const SecondLevel& c = GetParam();
    const Keys k = KeysOf(c.family, c.mode);
    ASSERT_NO_FATAL_FAILURE(Enter(k, 1, 2));
    drive("reviews");
    ASSERT_NO_FATAL_FAILURE(MeetObjectives());
    ASSERT_NO_FATAL_FAILURE(ToLevelEnd());
    drive("frames 10");
    ASSERT_EQ(drive("pref " + k.levelKey), "ok int 2");
    const auto reviews = drive.Send("reviews");
    if (c.review) {
        ASSERT_FALSE(reviews.items.empty());
        EXPECT_EQ(reviews.items.front(), "request");
    } else {
        EXPECT_EQ(reviews.status, "ok 0");
    }
    EXPECT_EQ(drive("active GameOver.CompletePanel"), "ok true");
}

INSTANTIATE_TEST_SUITE_P(LevelEndRewards, LevelEndRewardsReview,
                         ::testing::Values(SecondLevel{"Dino", "City", true}, SecondLevel{"Dino", "Village", true},
                                           SecondLevel{"Bear", "City", false}, SecondLevel{"Bear", "Village", false}),
                         [](const auto& info) { return std::string(info.param.family) + info.param.mode; });

} // namespace
