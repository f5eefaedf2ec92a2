// The level scene's set-up through `rampage drive`, reached through the menu
// as a player reaches it: the counters of a row, the chosen parts shown, the
// sound object, and a family with no mode chosen.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/LevelTestSupport.h"

using leveltest::EnterLevel;
using testsupport::DriveProcess;
using testsupport::TempDir;

namespace level_start_test {

// Checks the state a level has after its first frame, when the set-up has run: counters, visible
// parts, spawn position, sound object and the typed story. A table of rows covers several
// combinations of family, mode and level, each in its own process, with object names put together
// from the row's strings. The other tests change a preference or the running state and reload the
// scene, because the set-up takes effect only on the first frame after a load.
struct Row {
    const char* family;
    const char* mode;
    int level;
    const char* counters;  // humans sheep rabbits cows buses buildings
};

class LevelStartRows : public ::testing::TestWithParam<Row> {};

TEST_P(LevelStartRows, StartCountersComeFromTheRowAndTheChosenPartsShow) {
    const Row row = GetParam();
    TempDir dir;
    DriveProcess drive({"--fresh", "--data-dir", dir.path()});
    EnterLevel(drive, row.family, row.mode, row.level);
    // EnterLevel stops before the level's first frame, so the set-up has not run until this step.
    ASSERT_EQ(drive("frames 1"), "ok");
    EXPECT_EQ(leveltest::Counters(drive), row.counters);

    const std::string f = row.family;
    const std::string m = row.mode;
    const std::string l = std::to_string(row.level);
    // Picks a level index that differs from the chosen one: 1 for level 0, otherwise 0.
    const std::string other = std::to_string(row.level == 0 ? 1 : 0);
    // For the row Tiger, City, 9 this asks for TigerCityLevel[9], which must show, and the next
    // line for TigerCityLevel[0], which must not.
    EXPECT_EQ(drive("active GameController." + f + m + "Level[" + l + "]"), "ok true");
    EXPECT_EQ(drive("active GameController." + f + m + "Level[" + other + "]"), "ok false");
    EXPECT_EQ(drive("active GameController." + f + m + "Panel[" + l + "]"), "ok true");
    EXPECT_EQ(drive("active GameController." + m), "ok true");
    EXPECT_EQ(drive(std::string("active GameController.") + (m == "City" ? "Village" : "City")), "ok false");
    EXPECT_EQ(drive(std::string("active GameController.") + (m == "City" ? "Citytextbar" : "Villagetextbar")), "ok true");
    // Here the mode comes first, as in CityTiger, the reverse of the level and panel names.
    EXPECT_EQ(drive("active GameController." + m + f), "ok true");
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 0");
    // Just one animal may carry the tag.
    EXPECT_EQ(drive("count Tag.Animal"), "ok 1");
    // The spawn arrays of two families are spelt "Spwan".
    const std::string spawn = (m == "Village" && (f == "Gorilla" || f == "Tiger")) ? f + "SpwanVillage" : f + "Spawn" + m;
    // Tiger, Village, 9 gives TigerSpwanVillage[9]. The player must still stand exactly on that
    // point after the first frame, as both replies are compared as text.
    EXPECT_EQ(drive("pos player"), drive("pos GameController." + spawn + "[" + l + "]"));
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelStartRows,
                         ::testing::Values(Row{"Gorilla", "City", 1, "0 0 0 0 1 0"}, Row{"Tiger", "City", 9, "0 0 0 0 2 2"},
                                           Row{"Tiger", "Village", 9, "1 2 3 2 0 0"},
                                           Row{"Bear", "Village", 9, "0 2 3 2 0 0"}, Row{"Dino", "City", 0, "2 0 0 0 0 0"},
                                           Row{"Dino", "Village", 4, "0 3 0 2 0 0"}),
                         [](const auto& info) {
                             // Gives names such as GorillaCity1. GoogleTest needs them unique and
                             // free of spaces and punctuation, so two rows must not share family,
                             // mode and level.
                             return std::string(info.param.family) + info.param.mode + std::to_string(info.param.level);
                         });

class LevelStartTest : public ::testing::Test {
protected:
    TempDir dir;
    DriveProcess drive{{"--fresh", "--data-dir", dir.path()}};
};

TEST_F(LevelStartTest, SoundKeyOfOneHidesTheSoundObjectAndAnyOtherShowsIt) {
    EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    EXPECT_EQ(drive("active GameController.SoundManager"), "ok true");
    // The value 1 comes first because the object shows by default; 0 then proves that it comes
    // back, and 2 that only 1 hides it.
    for (const auto& [value, shown] : {std::pair{"1", "ok false"}, std::pair{"0", "ok true"}, std::pair{"2", "ok true"}}) {
        drive(std::string("setpref sound int ") + value);
        // The preference is picked up by the set-up, so the scene has to be loaded again after
        // each change.
        leveltest::Restart(drive);
        drive("frames 1");
        EXPECT_EQ(drive("active GameController.SoundManager"), shown) << "sound " << value;
    }
}

TEST_F(LevelStartTest, RestartSetsTheSameStartValuesAgain) {
    EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    ASSERT_EQ(drive("call GameController.EnergyLow"), "ok");
    ASSERT_EQ(drive("call AnimalAttack#0.AnimalId_"), "ok");
    // Makes sure that the counter really left its start value of 2; otherwise the check after the
    // restart would prove nothing.
    ASSERT_EQ(drive("get GameController.MaleDeadnumber"), "ok 1");
    leveltest::Restart(drive);
    drive("frames 1");
    EXPECT_EQ(leveltest::Counters(drive), "2 0 0 0 0 0");
    EXPECT_EQ(drive("get GameController.PropsScore"), "ok 0");
    EXPECT_EQ(drive("get GameController.health"), "ok 100");
}

TEST_F(LevelStartTest, FamilyWithNeitherModeCompletesOnTheFirstFrameAndLoadsTheLevelEndSixSecondsLater) {
    EnterLevel(drive, "Dino", "City", 0);
    // Clears the mode that the menu steps chose. With neither mode set no counter is filled, and
    // all of them at zero means completed on the first frame.
    drive("setpref dCity int 0");
    leveltest::Restart(drive);
    drive("frames 1");
    EXPECT_EQ(leveltest::Counters(drive), "0 0 0 0 0 0");
    EXPECT_EQ(drive("active GameController.DinoCurrentPlayer"), "ok true");
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 1");
    EXPECT_EQ(drive("active GameController.LevelCompleted"), "ok true");
    EXPECT_EQ(drive("active GameController.DinoCityLevel[0]"), "ok false");
    // Counted from the completing frame: the overlay comes after 180 frames and the scene change
    // after 360, three and six seconds at 60 frames a second.
    drive("frames 179");
    EXPECT_EQ(drive("active GameController.Loading"), "ok false");
    drive("frames 1");
    EXPECT_EQ(drive("active GameController.Loading"), "ok true");
    drive("frames 179");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
    drive("frames 1");
    EXPECT_EQ(drive("scene"), "ok GameOver");
}

TEST(LevelStoryTest, InstructionPanelTypesItsStoryEightCharactersASecondWithAClickAfterEach) {
    TempDir dir;
    // Frames of 1/64 s: a character every eight of them.
    DriveProcess drive({"--fresh", "--data-dir", dir.path(), "--dt", "0.015625"});
    // Eight frames of 0.015625 s add up to exactly 0.125 s in binary floating point, so no
    // rounding can move a character to a neighbouring frame.
    EnterLevel(drive, "Bear", "Village", 2);
    drive("frames 1");
    // The first character appears at once, without the eighth-of-a-second delay.
    EXPECT_EQ(drive("text GameController.BearVillagePanel[2]/1"), "ok A");
    // 16 / 8 = 2 more characters, the space and the "f"; the 40 frames after that add five, which
    // completes "A farmer" with eight.
    drive("frames 16");
    EXPECT_EQ(drive("text GameController.BearVillagePanel[2]/1"), "ok A f");
    drive("frames 40");
    EXPECT_EQ(drive("text GameController.BearVillagePanel[2]/1"), "ok A farmer");
    const auto sounds = drive.Send("sounds");
    EXPECT_EQ(std::count(sounds.items.begin(), sounds.items.end(), "typing_click GameController"), 7);
    // Hidden by its button, it stops where it was.
    ASSERT_EQ(drive("press Wiring.CloseInstructions"), "ok");
    // A full second, enough for eight more characters if the typing went on behind the hidden
    // panel.
    drive("frames 64");
    EXPECT_EQ(drive("active GameController.BearVillagePanel[2]"), "ok false");
    EXPECT_EQ(drive("text GameController.BearVillagePanel[2]/1"), "ok A farmer");
    // The earlier read emptied the list, so zero means that no click has sounded since the panel
    // was closed.
    EXPECT_EQ(drive("sounds"), "ok 0");
}

} // namespace
