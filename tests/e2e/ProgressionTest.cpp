// Progress kept across runs of the game through `rampage drive`: coins, owned
// animals, the choice and the open levels survive a restart, the family flags
// do not, and the level panels show what the saved counts open.
#include <gtest/gtest.h>

#include "MenuDrive.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;

namespace progression_test {

TEST(ProgressionTest, CoinsOwnedAnimalsAndTheChoiceSurviveARestartButNoFamilyIsChosen) {
    TempDir dir;
    {
        DriveProcess first(menue2e::Launch(dir.path()));
        menue2e::ToMenu(first);
        menue2e::Play(first);
        ASSERT_EQ(first("pref First"), "ok int 1");
        first("setpref Earning int 4000");  // coins earned since the grant
        ASSERT_EQ(first("press Wiring.Family Tiger"), "ok");
        first("press Dino4Selection.nextDinobutt_");
        first("press Dino4Selection.nextDinobutt_");
        ASSERT_EQ(first("press Dino4Selection.BuyButt_"), "ok");
        ASSERT_EQ(first("press Dino4Selection.SelectButton_"), "ok");
        ASSERT_EQ(first("press LevelSelection_dino4.LevelCounter_2 0"), "ok");
        ASSERT_EQ(first("quit"), "ok");
        ASSERT_EQ(first.Finish(), 0);
    }
    DriveProcess again(menue2e::Launch(dir.path(), {}, false));
    EXPECT_EQ(again("get Dino4Selection.tigerselect"), "ok 0");
    EXPECT_EQ(again("pref Earning"), "ok int 0");  // 4000 less the Tiger at position 2
    EXPECT_EQ(again("pref Dino4"), "ok int 2");
    EXPECT_EQ(again("pref dino4Unlock2"), "ok int 1");
    EXPECT_EQ(again("pref tRural"), "ok int 1");
    EXPECT_EQ(again("pref tLevel_2"), "ok int 0");

    menue2e::ToMenu(again);
    menue2e::Play(again);
    // No second grant; the Bear at position 2 is owned with the Tiger.
    EXPECT_EQ(again("pref Earning"), "ok int 0");
    ASSERT_EQ(again("press Wiring.Family Bear"), "ok");
    again("press Dino2Selection.nextDinobutt_");
    again("press Dino2Selection.nextDinobutt_");
    EXPECT_EQ(again("active Dino2Selection.BuyButton"), "ok false");
    EXPECT_EQ(again("interactable Dino2Selection.SelectButton"), "ok true");
}

TEST(ProgressionTest, TheLevelPanelOpensWhatTheSavedCountsOpen) {
    TempDir dir;
    DriveProcess drive(menue2e::Launch(dir.path()));
    // As a completed fifth level would leave them.
    drive("setpref UnlocLeveldino3_1 int 6");
    drive("setpref dino3Level_1 int 5");
    menue2e::ToMenu(drive);
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Gorilla"), "ok");
    ASSERT_EQ(drive("press Dino3Selection.SelectButton"), "ok");
    EXPECT_EQ(drive("get LevelSelection_dino3.unlockLevelNum_1"), "ok 6");
    EXPECT_EQ(drive("get LevelSelection_dino3.unlockLevelNum_2"), "ok 1");
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const std::string button = "LevelSelection_dino3.levelButton_1[" + std::to_string(k) + "]";
        EXPECT_EQ(drive("active " + button + "/0"), k < 6 ? "ok false" : "ok true");
        EXPECT_EQ(drive("active " + button + "/3"), k == 5 ? "ok true" : "ok false");
    }
    ASSERT_EQ(drive("press LevelSelection_dino3.LevelCounter_1 5"), "ok");
    drive("wait 3.1");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
    EXPECT_EQ(drive("pref dino3Level_1"), "ok int 5");
    EXPECT_EQ(drive("get Dino3Selection.gorillaselect"), "ok 1");
}

} // namespace
