// A short career through `rampage drive`: from a fresh install through the
// menu as a player goes, the bot plays the Tiger family's first three City
// levels one after the other through the level end's Next, and the coins, the
// keys and the level panel then hold what those three completions earned.
#include <gtest/gtest.h>

#include <string>

#include "e2e/MenuDrive.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;

namespace career_test {

using menue2e::IntOf;

TEST(CareerTest, TheBotPlaysTheFirstThreeCityLevelsThroughNextAndTheRewardsAndOpenLevelsAddUp) {
    TempDir dir;
    DriveProcess drive(menue2e::Launch(dir.path()));
    ASSERT_NO_FATAL_FAILURE(menue2e::ToMenu(drive));
    ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
    ASSERT_EQ(drive("pref Earning"), "ok int 500");  // the first run's grant
    ASSERT_EQ(drive("press Wiring.Family Tiger"), "ok");
    ASSERT_EQ(drive("press Dino4Selection.SelectButton_"), "ok");
    ASSERT_EQ(drive("get LevelSelection_dino4.unlockLevelNum_1"), "ok 1");
    ASSERT_EQ(drive("press LevelSelection_dino4.LevelCounter_1 0"), "ok");
    drive("wait 3");
    ASSERT_EQ(drive("autoplay on"), "ok");

    int coins = 500;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(drive("scene"), "ok GamePlay");
        drive("frames 1");
        ASSERT_EQ(drive("get GameController.TigerCityLv"), "ok " + std::to_string(level));
        ASSERT_EQ(drive("active GameController.TigerCityLevel[" + std::to_string(level) + "]"), "ok true");
        // The bot needs a few seconds a level; a minute of game time is ample.
        for (int k = 0; k < 120 && drive("scene") == "ok GamePlay"; ++k) drive("frames 30");
        ASSERT_EQ(drive("scene"), "ok GameOver");
        drive("frames 1");
        ASSERT_EQ(drive("active GameOver.CompletePanel"), "ok true") << "the bot did not complete the level";

        const std::string shown = drive("text GameOver.Score");
        const int score = IntOf(drive("get GameController.PropsScore")) + IntOf(drive("get AnimalAttack.Currentscore"));
        EXPECT_GT(score, 0);
        EXPECT_EQ(shown, "ok " + std::to_string(score + 500));
        coins += IntOf(shown);
        EXPECT_EQ(drive("pref Earning"), "ok int " + std::to_string(coins));
        EXPECT_EQ(drive("pref tLevel_1"), "ok int " + std::to_string(level + 1));
        EXPECT_EQ(drive("pref UnlocLeveldino4_1"), "ok int " + std::to_string(level + 2));
        EXPECT_EQ(drive("active GameOver.Nextbutton"), "ok true");
        if (level == 2) break;
        ASSERT_EQ(drive("press GameOver.Next"), "ok");
        drive("wait 3");
    }

    ASSERT_EQ(drive("autoplay off"), "ok");
    ASSERT_EQ(drive("press GameOver.Home"), "ok");
    drive("wait 3.1");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    EXPECT_EQ(drive("pref Earning"), "ok int " + std::to_string(coins));
    EXPECT_EQ(drive("pref tLevel_1"), "ok int 3");
    EXPECT_EQ(drive("pref UnlocLeveldino4_1"), "ok int 4");
    EXPECT_EQ(drive("pref UnlocLeveldino4_2"), "ok int 1");
    EXPECT_EQ(drive("pref tCity"), "ok int 1");
    EXPECT_EQ(drive("pref tRural"), "ok int 0");
    EXPECT_EQ(drive("pref tLevel_2"), "ok absent");

    ASSERT_NO_FATAL_FAILURE(menue2e::Play(drive));
    EXPECT_EQ(drive("text Dino4Selection.TotalEarning"), "ok " + std::to_string(coins));
    ASSERT_EQ(drive("press Wiring.Family Tiger"), "ok");
    ASSERT_EQ(drive("press Dino4Selection.SelectButton_"), "ok");
    EXPECT_EQ(drive("get LevelSelection_dino4.unlockLevelNum_1"), "ok 4");
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const std::string city = "LevelSelection_dino4.levelButton_1[" + std::to_string(k) + "]";
        EXPECT_EQ(drive("active " + city + "/0"), k < 4 ? "ok false" : "ok true");
        EXPECT_EQ(drive("active " + city + "/3"), k == 3 ? "ok true" : "ok false");
        const std::string village = "LevelSelection_dino4.levelButton_2[" + std::to_string(k) + "]";
        EXPECT_EQ(drive("active " + village + "/0"), k < 1 ? "ok false" : "ok true");
    }
    // The fourth level, opened by the third, is the next to play.
    ASSERT_EQ(drive("press LevelSelection_dino4.LevelCounter_1 3"), "ok");
    drive("wait 3");
    ASSERT_EQ(drive("scene"), "ok GamePlay");
    drive("frames 1");
    EXPECT_EQ(drive("get GameController.TigerCityLv"), "ok 3");
}

} // namespace
