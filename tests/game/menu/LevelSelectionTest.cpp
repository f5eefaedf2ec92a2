// The families' level selection panels on the menu scene: which levels are
// open, the next-level marker, and what a level choice writes and loads.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/Script/LevelSelection_dino.h"
#include "game/Script/LevelSelection_dino2.h"
#include "game/Script/LevelSelection_dino3.h"
#include "game/Script/LevelSelection_dino4.h"
#include "engine/Time.h"

namespace level_selection_test {

using menutest::kThreeSeconds;
using menutest::MenuFixture;

using Buttons = std::vector<engine::Handle<engine::Button>>;

// Reads the child's own flag, not the hierarchy, so the answer is the same while the panel around
// it is hidden. A null child counts as not shown, which would make a button without a lock overlay
// look open.
bool ChildShown(const engine::Handle<engine::Button>& button, std::size_t child) {
    engine::GameObject* o = button->gameObject()->GetChild(child);
    return o && o->activeSelf();
}

// Positions of the buttons whose lock overlay is hidden, and of those with the marker.
std::vector<int> Open(const Buttons& buttons) {
    // Child 0 is the lock overlay, so a button is open when that child is not shown.
    std::vector<int> out;
    for (std::size_t k = 0; k < buttons.size(); ++k)
        if (!ChildShown(buttons[k], 0)) out.push_back(static_cast<int>(k));
    return out;
}
// Returns a list rather than one position, so that a missing marker or a second one makes the
// comparison fail.
std::vector<int> Marked(const Buttons& buttons) {
    std::vector<int> out;
    for (std::size_t k = 0; k < buttons.size(); ++k)
        if (ChildShown(buttons[k], 3)) out.push_back(static_cast<int>(k));
    return out;
}
// The positions that COUNT open levels should give: Upto(3) is {0, 1, 2}, and Upto(0) is empty.
std::vector<int> Upto(int count) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) out.push_back(k);
    return out;
}

// The menu is loaded before each test, but a panel reads its stored counts when it is activated.
// Tests therefore write to the store first and call Show afterwards.
class LevelSelectionTest : public MenuFixture {
protected:
    void SetUp() override { LoadMenu(); }
    template <class L>
    L* Show() {
        // Find also looks at inactive objects, so a panel that is still hidden is found. The
        // checks right after Show run no frame: activation alone must have updated the buttons.
        L* levels = Find<L>();
        levels->gameObject()->SetActive(true);
        return levels;
    }
};

// Uses Find instead of Show, because showing the panel would open the first level and move the
// marker away from the state the scene was built with.
TEST_F(LevelSelectionTest, EveryButtonPassesItsLevelIndexAndCarriesLockAndMarker) {
    auto check = [](const Buttons& buttons, const char* operation) {
        ASSERT_EQ(buttons.size(), 10u);
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            // A single listener, so one click cannot choose a level twice.
            ASSERT_EQ(buttons[k]->listeners.size(), 1u);
            EXPECT_EQ(buttons[k]->listeners[0].operation, operation);
            // The argument is the position counted from zero: the third button carries "2".
            EXPECT_EQ(buttons[k]->listeners[0].argument->ToText(), std::to_string(k));
            // The marker is child 3, so fewer than four children would leave it missing and the
            // marker check below would pass for nothing.
            EXPECT_GE(buttons[k]->gameObject()->childCount(), 4u);
            // In the scene: locked, no marker.
            EXPECT_TRUE(ChildShown(buttons[k], 0));
            EXPECT_FALSE(ChildShown(buttons[k], 3));
        }
    };
    auto* levels = Find<LevelSelection_dino4>();
    check(levels->levelButton_1, "LevelCounter_1");
    check(levels->levelButton_2, "LevelCounter_2");
}

// With no count stored, activation writes 1 for both modes, and a count of 1 opens position 0
// alone.
TEST_F(LevelSelectionTest, FirstShowingOpensTheFirstLevelOfEachMode) {
    // Has to come before Show, which writes this key.
    EXPECT_FALSE(Store().HasKey("UnlocLeveldino2_1"));
    auto* levels = Show<LevelSelection_dino2>();
    EXPECT_EQ(Store().GetInt("UnlocLeveldino2_1"), 1);
    EXPECT_EQ(Store().GetInt("UnlocLeveldino2_2"), 1);
    EXPECT_EQ(levels->unlockLevelNum_1, 1);
    EXPECT_EQ(levels->unlockLevelNum_2, 1);
    for (const Buttons* buttons : {&levels->levelButton_1, &levels->levelButton_2}) {
        EXPECT_EQ(Open(*buttons), std::vector<int>{0});
        EXPECT_EQ(Marked(*buttons), std::vector<int>{0});
    }
    // Other families' counts are their own.
    EXPECT_FALSE(Store().HasKey("UnlocLeveld_1"));
}

// A count of N opens positions 0 to N-1 and marks N-1. A count above the ten buttons is cut to
// ten: 12 opens 0 to 9 and marks 9.
TEST_F(LevelSelectionTest, TheStoredCountsOpenLevelsAndPlaceTheMarker) {
    struct Case {
        int stored;
        int open;  // buttons open, the marker on the last of them
    };
    for (const Case c : {Case{4, 4}, Case{10, 10}, Case{12, 10}}) {
        SCOPED_TRACE(c.stored);
        Store().SetInt("UnlocLeveld_1", c.stored);
        Store().SetInt("UnlocLeveld_2", 2);
        // Reloading gives each case a panel that has not been shown yet, so the count stored just
        // before is the one it starts from.
        LoadMenu();
        auto* levels = Show<LevelSelection_dino>();
        EXPECT_EQ(Open(levels->levelButton_1), Upto(c.open));
        EXPECT_EQ(Marked(levels->levelButton_1), std::vector<int>{c.open - 1});
        EXPECT_EQ(Open(levels->levelButton_2), Upto(2));
        EXPECT_EQ(Marked(levels->levelButton_2), std::vector<int>{1});
    }
}

// The first showing finds no count and opens one level; the count is raised to 3 while the panel
// is hidden, so only a fresh read on activation can open positions 1 and 2.
TEST_F(LevelSelectionTest, ShowingAgainOpensWhatTheCountsOpenedMeanwhile) {
    auto* levels = Show<LevelSelection_dino>();
    levels->gameObject()->SetActive(false);
    Store().SetInt("UnlocLeveld_1", 3);
    levels->gameObject()->SetActive(true);
    EXPECT_EQ(levels->unlockLevelNum_1, 3);
    EXPECT_EQ(Open(levels->levelButton_1), Upto(3));
    EXPECT_TRUE(ChildShown(levels->levelButton_1[2], 3));
}

// With a count of 4 the open positions are 0 to 3, so 2 may be played.
TEST_F(LevelSelectionTest, AnOpenLevelIsWrittenAndTheLevelSceneLoadsThreeSecondsLater) {
    Store().SetInt("UnlocLeveld_1", 4);
    // Starts at 1 so that the 0 expected below must have been written by the choice.
    Store().SetInt("dRural", 1);
    auto* levels = Show<LevelSelection_dino>();
    levels->LevelCounter_1(2);
    EXPECT_EQ(Store().GetInt("dLevel_1"), 2);
    EXPECT_EQ(Store().GetInt("dCity"), 1);
    EXPECT_EQ(Store().GetInt("dRural"), 0);
    EXPECT_TRUE(Shown(levels->loading));
    // After 179 frames the menu is still there; the 180th loads the level.
    Frames(kThreeSeconds - 1);
    EXPECT_EQ(Scene(), "MainMenu");
    Frames(1);
    EXPECT_EQ(Scene(), "GamePlay");
}

// Position 4 is the first locked one when the count is 4. The choice is saved before the lock is
// looked at, so the keys change although no overlay appears.
TEST_F(LevelSelectionTest, ALockedLevelIsWrittenButNothingLoads) {
    Store().SetInt("UnlocLeveld_1", 4);
    auto* levels = Show<LevelSelection_dino>();
    levels->LevelCounter_1(4);
    EXPECT_EQ(Store().GetInt("dLevel_1"), 4);
    EXPECT_EQ(Store().GetInt("dCity"), 1);
    EXPECT_EQ(Store().GetInt("dRural"), 0);
    EXPECT_FALSE(Shown(levels->loading));
    // Twice the usual wait, so that a load that merely came late would show up too.
    Frames(2 * kThreeSeconds);
    EXPECT_EQ(Scene(), "MainMenu");
}

// The mirror of a city choice: the city flag starts at 1 and must be cleared. With a count of 3,
// position 2 is the last open one.
TEST_F(LevelSelectionTest, AVillageChoiceTurnsTheCityFlagOff) {
    Store().SetInt("UnlocLeveldino3_2", 3);
    Store().SetInt("dino3City", 1);
    auto* levels = Show<LevelSelection_dino3>();
    levels->LevelCounter_2(2);
    EXPECT_EQ(Store().GetInt("dino3Level_2"), 2);
    EXPECT_EQ(Store().GetInt("dino3City"), 0);
    EXPECT_EQ(Store().GetInt("dino3Rural"), 1);
    // The other mode's level key stays untouched.
    EXPECT_FALSE(Store().HasKey("dino3Level_1"));
    Frames(kThreeSeconds);
    EXPECT_EQ(Scene(), "GamePlay");
}

// HasKey is asked instead of the value, because an absent key and a stored 0 could look the same
// when read as a number.
TEST_F(LevelSelectionTest, ANegativeLevelIsRefusedBeforeAnythingIsWritten) {
    auto* levels = Show<LevelSelection_dino4>();
    levels->LevelCounter_1(-1);
    levels->LevelCounter_2(-3);
    for (const char* key : {"tLevel_1", "tLevel_2", "tCity", "tRural"}) EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_FALSE(Shown(levels->loading));
    Frames(kThreeSeconds);
    EXPECT_EQ(Scene(), "MainMenu");
}

// Game-time waits stand still at scale zero, so a menu entered with the scale left at zero could
// not finish one.
TEST_F(LevelSelectionTest, FirstActivationSetsTheTimeScaleToOne) {
    engine::Time::SetTimeScale(0.0f);
    Show<LevelSelection_dino>();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace
