// The menu through `rampage drive`: its panels and buttons, the first-run
// grant, buying and selecting an animal, the family flags, a level choice,
// the store, the ad warm-up and the exit panel.
#include <gtest/gtest.h>

#include "MenuDrive.h"
#include "support/DriveProcess.h"

using menue2e::Lists;
using testsupport::DriveProcess;
using testsupport::TempDir;

namespace menu_test {

// Each test gets its own game process on a new data directory, already at the main panel with ads
// unfilled, and steers it with text commands whose replies it compares. The wait and frames
// commands move the game's time, so a test can look just before and just after a delay ends.
class MenuTest : public ::testing::Test {
protected:
    // A failed assertion inside ToMenu returns only from that helper, but GoogleTest skips the
    // test body after a fatal failure in SetUp, so no test runs from the wrong scene.
    void SetUp() override { menue2e::ToMenu(drive); }
    TempDir dir;
    // Must stay declared below dir: the launch arguments read its path, and members are destroyed
    // in reverse order, so the process handle goes before the directory.
    DriveProcess drive{menue2e::Launch(dir.path())};
};

TEST_F(MenuTest, TheMainPanelCarriesItsButtonsAndTheSideFeatures) {
    const auto buttons = drive.Send("buttons");
    for (const char* b : {"MenuManager.PlayButt_", "MenuManager.AnimalButt_", "MenuManager.ExitButt_",
                          "MenuManager.WatchVideoCall", "MenuManager.InterstAd", "Wiring.Settings",
                          "Wiring.DailyRewards"})
        EXPECT_TRUE(Lists(buttons, b)) << b;
    EXPECT_EQ(drive("count CrossPromotion"), "ok 1");
    bool privacy = false, store = false;
    for (const auto& item : buttons.items) {
        privacy = privacy || item.starts_with("MenuManager.Refrence https://");
        store = store || item.starts_with("MenuManager.Telvane_LogEvent https://");
    }
    EXPECT_TRUE(privacy);
    EXPECT_TRUE(store);
    for (const char* hidden : {"AnimalSelection", "AnimalPack", "ExitPanel", "loading", "loading1"})
        EXPECT_EQ(drive(std::string("active MenuManager.") + hidden), "ok false") << hidden;
}

// Looks on both sides of the 3 s delay: at 2.95 s the families are still hidden, at 3.05 s they
// are shown. A fresh profile has no saved balance; the grant then writes Earning 500 and First 1.
TEST_F(MenuTest, PlayShowsTheFamiliesThreeSecondsLaterAndTheGrantIsPaid) {
    EXPECT_EQ(drive("pref Earning"), "ok absent");
    ASSERT_EQ(drive("press MenuManager.PlayButt_"), "ok");
    EXPECT_EQ(drive("active MenuManager.MainMenu"), "ok false");
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok true");
    drive("wait 2.95");
    EXPECT_EQ(drive("active MenuManager.AnimalSelection"), "ok false");
    drive("wait 0.1");
    EXPECT_EQ(drive("active MenuManager.AnimalSelection"), "ok true");
    EXPECT_EQ(drive("active MenuManager.loading1"), "ok false");
    drive("frames 1");
    EXPECT_EQ(drive("pref Earning"), "ok int 500");
    EXPECT_EQ(drive("pref First"), "ok int 1");

    const auto buttons = drive.Send("buttons");
    for (const char* b : {"Wiring.Family Dino", "Wiring.Family Bear", "Wiring.Family Gorilla", "Wiring.Family Tiger",
                          "MenuManager.AnimalbackButt_"})
        EXPECT_TRUE(Lists(buttons, b)) << b;
    ASSERT_EQ(drive("press Wiring.Family Tiger"), "ok");
    EXPECT_EQ(drive("text Dino4Selection.TotalEarning"), "ok 500");
    EXPECT_EQ(drive("active Dino4Selection.TigerSelectionPanel"), "ok true");
}

TEST_F(MenuTest, AnAnimalIsBoughtWithCoinsThenSelectedAndItsLevelsOpen) {
    // With First already 1 the grant is not paid, so the balance is exactly the 1000 written
    // below. That equals the price at position 1, and 1000 - 1000 leaves 0, so an equal balance is
    // enough to buy.
    drive("setpref First int 1");
    drive("setpref Earning int 1000");
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
    EXPECT_EQ(drive("get DinoSelection.Price"), "ok [0, 1000, 2500]");
    ASSERT_EQ(drive("press DinoSelection.RightButton"), "ok");
    EXPECT_EQ(drive("text DinoSelection.DinoPrice"), "ok 1000");
    EXPECT_EQ(drive("press DinoSelection.SelectButton"), "error not interactable DinoSelection.SelectButton");
    ASSERT_EQ(drive("press DinoSelection.BuyButt_"), "ok");
    EXPECT_EQ(drive("pref Earning"), "ok int 0");
    EXPECT_EQ(drive("pref DinoUnlock1"), "ok int 1");
    EXPECT_EQ(drive("text DinoSelection.TotalEarning"), "ok 0");

    ASSERT_EQ(drive("press DinoSelection.SelectButton"), "ok");
    EXPECT_EQ(drive("pref Dino"), "ok int 1");
    EXPECT_EQ(drive("get DinoSelection.dinoselect"), "ok 1");
    EXPECT_EQ(drive("active MenuManager.AnimalSelection"), "ok false");
    // The first showing opens the first level of each mode.
    EXPECT_EQ(drive("pref UnlocLeveld_1"), "ok int 1");
    EXPECT_EQ(drive("pref UnlocLeveld_2"), "ok int 1");
    // Part /0 is on while a level is locked, and part /3 marks the newest open one. With a count
    // of 1, index 0 is open and newest, and index 1 is still locked.
    EXPECT_EQ(drive("active LevelSelection_dino.levelButton_1[0]/0"), "ok false");
    EXPECT_EQ(drive("active LevelSelection_dino.levelButton_1[0]/3"), "ok true");
    EXPECT_EQ(drive("active LevelSelection_dino.levelButton_2[1]/0"), "ok true");
    EXPECT_EQ(drive("active LevelSelection_dino.levelButton_2[1]/3"), "ok false");
}

TEST_F(MenuTest, TooFewCoinsOpenTheStoreWhichClosesBackToTheFamily) {
    drive("setpref First int 1");
    // Below the price of the Bear at position 1, so the buy press is accepted but opens the store
    // instead, taking no coins and writing no unlock.
    drive("setpref Earning int 1199");
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Bear"), "ok");
    ASSERT_EQ(drive("press Dino2Selection.nextDinobutt_"), "ok");
    ASSERT_EQ(drive("press Dino2Selection.BuyButt_"), "ok");
    EXPECT_EQ(drive("active Dino2Selection.StorePanel"), "ok true");
    EXPECT_EQ(drive("active Dino2Selection.BearSelectionPanel"), "ok false");
    EXPECT_EQ(drive("pref Earning"), "ok int 1199");
    // The Bear's ownership is saved under the dino4Unlock keys that the Tiger also uses, so this
    // key stands for position 1 of both families.
    EXPECT_EQ(drive("pref dino4Unlock1"), "ok absent");
    EXPECT_TRUE(Lists(drive.Send("buttons"), "ShopVideoButton.watchVideoToGet1000Coins"));
    ASSERT_EQ(drive("press Wiring.CloseStore"), "ok");
    EXPECT_EQ(drive("active Dino2Selection.StorePanel"), "ok false");
    EXPECT_EQ(drive("active Dino2Selection.BearSelectionPanel"), "ok true");
    // The store is also open from where the coins are shown.
    ASSERT_EQ(drive("press Wiring.Store"), "ok");
    EXPECT_EQ(drive("active Dino2Selection.StorePanel"), "ok true");
}

// Selecting in one family must clear the flag of the family chosen before. Dino and Bear are both
// taken at position 0, where no purchase is needed, so the test sets no balance.
TEST_F(MenuTest, OnlyTheFamilySelectedLastIsFlagged) {
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
    ASSERT_EQ(drive("press DinoSelection.SelectButton"), "ok");
    ASSERT_EQ(drive("get DinoSelection.dinoselect"), "ok 1");
    ASSERT_EQ(drive("press Wiring.Back"), "ok");  // levels -> Dino
    ASSERT_EQ(drive("press Wiring.Back"), "ok");  // Dino -> families
    ASSERT_EQ(drive("press Wiring.Family Bear"), "ok");
    ASSERT_EQ(drive("press Dino2Selection.SelectButton"), "ok");
    EXPECT_EQ(drive("get DinoSelection.dinoselect"), "ok 0");
    EXPECT_EQ(drive("get Dino2Selection.bearselect"), "ok 1");
    EXPECT_EQ(drive("get Dino3Selection.gorillaselect"), "ok 0");
    EXPECT_EQ(drive("get Dino4Selection.tigerselect"), "ok 0");
    EXPECT_EQ(drive("active LevelSelection_dino2.loading"), "ok false");
}

// A press on a locked level still replies ok and saves the level and mode; what it must not do is
// log an event or start loading. The mode flags exclude each other: the Village press leaves
// dino3Rural 1 and dino3City 0, and the City press swaps them.
TEST_F(MenuTest, AnOpenLevelIsWrittenLoggedAndLoadedAndALockedOneIsNot) {
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Gorilla"), "ok");
    ASSERT_EQ(drive("press Dino3Selection.SelectButton"), "ok");
    // Discards what was logged on the way here, so that the counts below belong to the level
    // presses.
    drive("events");

    ASSERT_EQ(drive("press LevelSelection_dino3.LevelCounter_2 1"), "ok");
    EXPECT_EQ(drive("pref dino3Level_2"), "ok int 1");
    EXPECT_EQ(drive("pref dino3Rural"), "ok int 1");
    EXPECT_EQ(drive("pref dino3City"), "ok int 0");
    EXPECT_EQ(drive("active LevelSelection_dino3.loading"), "ok false");
    drive("wait 3.1");
    EXPECT_EQ(drive("scene"), "ok MainMenu");
    EXPECT_EQ(drive("events"), "ok 0");

    ASSERT_EQ(drive("press LevelSelection_dino3.LevelCounter_1 0"), "ok");
    EXPECT_EQ(drive("pref dino3Level_1"), "ok int 0");
    EXPECT_EQ(drive("pref dino3City"), "ok int 1");
    EXPECT_EQ(drive("pref dino3Rural"), "ok int 0");
    EXPECT_EQ(drive("active LevelSelection_dino3.loading"), "ok true");
    const auto events = drive.Send("events");
    ASSERT_EQ(events.status, "ok 1");
    EXPECT_EQ(events.items[0], "dino3_citylv0");
    drive("wait 2.95");
    EXPECT_EQ(drive("scene"), "ok MainMenu");
    drive("wait 0.1");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
}

TEST_F(MenuTest, TheDinoFamilyLogsVillageChoicesUnderItsCityPrefix) {
    // A count of 5 opens indexes 0 to 4, so index 3 can be chosen. The panel's first showing does
    // not lower a count that is already saved.
    drive("setpref UnlocLeveld_2 int 5");
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
    ASSERT_EQ(drive("press DinoSelection.SelectButton"), "ok");
    drive("events");
    ASSERT_EQ(drive("press LevelSelection_dino.LevelCounter_2 3"), "ok");
    const auto events = drive.Send("events");
    ASSERT_EQ(events.status, "ok 1");
    EXPECT_EQ(events.items[0], "dino1_citylv3");
}

TEST_F(MenuTest, TheExitPanelLeadsBackOrQuitsTheGame) {
    ASSERT_EQ(drive("press MenuManager.ExitButt_"), "ok");
    EXPECT_EQ(drive("active MenuManager.loading"), "ok true");
    drive("wait 3.1");
    EXPECT_EQ(drive("active MenuManager.ExitPanel"), "ok true");
    ASSERT_EQ(drive("press Wiring.ExitNo"), "ok");
    EXPECT_EQ(drive("active MenuManager.ExitPanel"), "ok false");
    EXPECT_EQ(drive("active MenuManager.MainMenu"), "ok true");

    ASSERT_EQ(drive("press MenuManager.ExitButt_"), "ok");
    drive("wait 3.1");
    // The reply still arrives before the process ends; Finish then gives the exit status.
    EXPECT_EQ(drive("press MenuManager.Quit"), "ok");
    EXPECT_EQ(drive.Finish(), 0);
}

TEST_F(MenuTest, TheAnimalPackOpensOverTheMainPanelAndCloses) {
    ASSERT_EQ(drive("press MenuManager.AnimalButt_"), "ok");
    drive("wait 3.1");
    EXPECT_EQ(drive("active MenuManager.AnimalPack"), "ok true");
    EXPECT_EQ(drive("active MenuManager.MainMenu"), "ok true");
    ASSERT_EQ(drive("press MenuManager.BackButt"), "ok");
    EXPECT_EQ(drive("active MenuManager.AnimalPack"), "ok false");
    EXPECT_EQ(drive("active MenuManager.loading"), "ok false");
}

TEST_F(MenuTest, TheVideoAndInterstitialButtonsAskTheAdManager) {
    // Empties the list of what start-up requested. No wait stands between the commands below, so
    // the menu's timed warm-up cannot add requests of its own.
    drive("requests");
    // Nothing is filled: each press only starts loading its slot (and its fallback's).
    ASSERT_EQ(drive("press MenuManager.WatchVideoCall"), "ok");
    auto made = drive.Send("requests");
    ASSERT_EQ(made.status, "ok 1");
    EXPECT_TRUE(made.items[0].starts_with("RequestRewardedInterstitialAd ")) << made.items[0];
    ASSERT_EQ(drive("press MenuManager.InterstAd"), "ok");
    // Reading the list also clears it, so these 2 are the non-video slot and its video fallback,
    // without the rewarded request read before.
    made = drive.Send("requests");
    ASSERT_EQ(made.status, "ok 2");
    EXPECT_TRUE(made.items[0].starts_with("RequestNonVideoInterstitialAd ")) << made.items[0];
    EXPECT_TRUE(made.items[1].starts_with("RequestVideoInterstitialAd ")) << made.items[1];
    EXPECT_EQ(drive("ads screen"), "ok none");
}

// With ads filled: the warm-up requests every empty slot, 2 s apart, and the
// shop's coin video pays 500 coins into the shown balance.
class MenuAdsTest : public ::testing::Test {
protected:
    // The arguments are spelled out because Launch would pass --ads nofill. There is no SetUp, as
    // the warm-up test has to count from the menu's first frame and so cannot use ToMenu.
    TempDir dir;
    DriveProcess drive{{"--fresh", "--data-dir", dir.path(), "--set", "CrossPromotion.URL="}};
};

// Looks 0.1 s before and 0.1 s after each request is due: at 1.9 and 2.1 s, then 3.9 and 4.1 s, up
// to 9.9 and 10.1 s for the fifth slot. Each turn of the loop adds 0.2 + 1.8 = 2 s.
TEST_F(MenuAdsTest, TheWarmUpRequestsEachEmptySlotTwoSecondsApart) {
    drive("wait 3.1");
    drive("press SplashMenu.Loadscene");
    // ToMenu's 3.1 s would end about 0.1 s into the menu and use up the margin of the looks below.
    drive("wait 3");
    drive("frames 1");  // the menu's first frame: its controller starts
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    drive("requests");
    drive("wait 1.9");
    const char* order[] = {"RequestRewardedInterstitialAd", "RequestNonVideoInterstitialAd",
                           "RequestNonVideoInterstitialAd2", "RequestVideoInterstitialAd", "RequestRewardedAd"};
    for (const char* request : order) {
        SCOPED_TRACE(request);
        EXPECT_EQ(drive("requests"), "ok 0");
        drive("wait 0.2");
        const auto made = drive.Send("requests");
        ASSERT_EQ(made.status, "ok 1");
        EXPECT_TRUE(made.items[0].starts_with(std::string(request) + " ")) << made.items[0];
        drive("wait 1.8");
    }
    drive("wait 5");
    EXPECT_EQ(drive("requests"), "ok 0");
}

// The balance comes from two payments of 500: the first-run grant, paid as the families open, and
// the video. The button's name says 1000, but here that is the sum, not what the video pays.
TEST_F(MenuAdsTest, TheShopsCoinVideoPays500IntoTheDinoBalance) {
    menue2e::ToMenu(drive);
    // The app-open ad that the splash asked for.
    if (drive("ads screen") != "ok none") {
        ASSERT_EQ(drive("ads close"), "ok");
    }
    menue2e::Play(drive);
    ASSERT_EQ(drive("press Wiring.Family Dino"), "ok");
    ASSERT_EQ(drive("press Wiring.Store"), "ok");
    // The rewarded interstitial has loaded by now (requested 2 s into the menu).
    ASSERT_EQ(drive("press ShopVideoButton.watchVideoToGet1000Coins"), "ok");
    EXPECT_EQ(drive("pref isReward"), "ok int 1");
    EXPECT_TRUE(drive("ads screen").starts_with("ok _rewardedInterstitialAd "));
    ASSERT_EQ(drive("ads finish"), "ok");
    drive("frames 1");  // the reward comes back on the main thread
    EXPECT_EQ(drive("pref Earning"), "ok int 1000");
    ASSERT_EQ(drive("press Wiring.CloseStore"), "ok");
    EXPECT_EQ(drive("text DinoSelection.TotalEarning"), "ok 1000");
}

} // namespace
