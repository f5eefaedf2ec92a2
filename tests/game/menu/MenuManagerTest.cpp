// The main menu's controller on the menu scene: its panel moves behind the
// loading overlays, their waits in game time, links and quitting.
#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"
#include "engine/Time.h"

namespace menu_manager_test {

using menutest::kThreeSeconds;
using menutest::MenuFixture;

// Each test starts one frame after the menu scene was loaded. Operations are mostly called on the
// controller directly, and their waits end only as the test runs frames.
class MenuManagerTest : public MenuFixture {
protected:
    void SetUp() override { LoadMenu(); }
};

// Shown looks at the whole hierarchy, so a panel under a hidden parent counts as hidden too.
TEST_F(MenuManagerTest, TheMenuOpensOnTheMainPanelAlone) {
    MenuManager* m = Menu();
    EXPECT_TRUE(Shown(m->MainMenu));
    for (const auto* hidden : {&m->AnimalSelection, &m->AnimalPack, &m->ExitPanel, &m->loading, &m->loading1})
        EXPECT_FALSE(Shown(*hidden));
}

// What one press shows at once and after its 3-second wait.
struct Move {
    const char* name;
    // Sets the panels directly instead of pressing through the menu, so no earlier wait is still
    // running when the press is made.
    std::function<void(MenuManager&)> before;  // brings the menu to where the press is made
    std::function<void(MenuManager&)> press;
    // Pointers to members rather than handles, because the menu is reloaded for each move and the
    // panels must be looked up on the new controller.
    std::vector<engine::Handle<engine::GameObject> MenuManager::*> shownAtOnce;
    std::vector<engine::Handle<engine::GameObject> MenuManager::*> shownAfter;
};

// The lists in the table are complete: a panel or overlay that a row leaves out must be hidden at
// that moment. Play, for example, hides the main panel at once and shows loading1 alone, then
// after 180 frames the animal selection alone.
TEST_F(MenuManagerTest, EachPressMovesBetweenPanelsBehindItsOverlay) {
    using M = MenuManager;
    const auto none = [](M&) {};
    // The animal pack opens over the main panel, which stays shown throughout, while Play and Exit
    // hide it. PackBack has no overlay and shows the same panel before and after the wait.
    const std::vector<Move> moves{
        {"Play", none, [](M& m) { m.PlayButt_(); }, {&M::loading1}, {&M::AnimalSelection}},
        {"AnimalPack", none, [](M& m) { m.AnimalButt_(); }, {&M::MainMenu, &M::loading}, {&M::MainMenu, &M::AnimalPack}},
        {"Exit", none, [](M& m) { m.ExitButt_(); }, {&M::loading}, {&M::ExitPanel}},
        {"AnimalBack", [](M& m) { m.MainMenu->SetActive(false); m.AnimalSelection->SetActive(true); },
         [](M& m) { m.AnimalbackButt_(); }, {&M::loading1}, {&M::MainMenu}},
        {"PackSelect", [](M& m) { m.AnimalPack->SetActive(true); }, [](M& m) { m.SelectButt(); },
         {&M::MainMenu, &M::loading1}, {&M::MainMenu}},
        {"PackBack", [](M& m) { m.AnimalPack->SetActive(true); }, [](M& m) { m.BackButt(); }, {&M::MainMenu},
         {&M::MainMenu}},
    };
    const std::vector<engine::Handle<engine::GameObject> M::*> all{&M::MainMenu, &M::AnimalSelection, &M::AnimalPack,
                                                                    &M::ExitPanel, &M::loading, &M::loading1};
    // Compares each of the six fields both ways, so a panel that wrongly stays open fails just as
    // a missing one does.
    auto expectShown = [&](M& m, const std::vector<engine::Handle<engine::GameObject> M::*>& shown) {
        for (auto field : all) {
            const bool expected = std::find(shown.begin(), shown.end(), field) != shown.end();
            EXPECT_EQ(Shown(m.*field), expected) << (m.*field)->name();
        }
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // A fresh scene per move, so that neither the panels nor a pending wait of the previous
        // row carries over.
        LoadMenu();
        M& m = *Menu();
        move.before(m);
        move.press(m);
        expectShown(m, move.shownAtOnce);
        // Checked on frame 179 and again on frame 180, which pins the change to the exact end of
        // the wait.
        Frames(kThreeSeconds - 1);
        expectShown(m, move.shownAtOnce);
        Frames(1);
        expectShown(m, move.shownAfter);
    }
}

// The 1800 frames at scale zero must count for nothing: after the scale returns to 1 the full 180
// frames are run before the selection is expected.
TEST_F(MenuManagerTest, WaitsStandStillWhileTheTimeScaleIsZero) {
    engine::Time::SetTimeScale(0.0f);
    Menu()->PlayButt_();
    Frames(10 * kThreeSeconds);
    EXPECT_FALSE(Shown(Menu()->AnimalSelection));
    EXPECT_TRUE(Shown(Menu()->loading1));
    engine::Time::SetTimeScale(1.0f);
    Frames(kThreeSeconds);
    EXPECT_TRUE(Shown(Menu()->AnimalSelection));
}

// The first press is made at frame 0 and the second at frame 60, so their waits end at frames 180
// and 240. A second press neither restarts nor cancels the first wait.
TEST_F(MenuManagerTest, ASecondPressRunsItsOwnWaitAndTheFirstHidesTheOverlay) {
    MenuManager* m = Menu();
    m->AnimalButt_();
    Frames(60);
    m->AnimalButt_();
    // Brings the total to 180 frames: the first wait ends here and hides the overlay while the
    // second still has 60 frames to go.
    Frames(kThreeSeconds - 60);
    EXPECT_TRUE(Shown(m->AnimalPack));
    EXPECT_FALSE(Shown(m->loading));
    // Closes the pack, so that seeing it again can only come from the second wait.
    m->BackButt();
    Frames(60);
    // The second wait ends and shows the pack again.
    EXPECT_TRUE(Shown(m->AnimalPack));
}

TEST_F(MenuManagerTest, NoOnTheExitPanelLeadsBackAndQuitEndsTheApplication) {
    MenuManager* m = Menu();
    m->ExitButt_();
    Frames(kThreeSeconds);
    // Goes through the scene's own button instead of the controller, which also proves that it is
    // shown and interactable. The way back has no wait, so the panels are checked without running
    // a frame.
    Tap(Wiring("ExitNo"));
    EXPECT_FALSE(Shown(m->ExitPanel));
    EXPECT_TRUE(Shown(m->MainMenu));
    // Only asking to leave must not quit, nor may the No button.
    EXPECT_FALSE(Eng().platform().quitRequested);

    m->ExitButt_();
    Frames(kThreeSeconds);
    // The request is recorded on the platform, so the test itself goes on running.
    m->Quit();
    EXPECT_TRUE(Eng().platform().quitRequested);
}

// Comparing the whole list, in order, shows that each call opened exactly one link and changed
// nothing in its text.
TEST_F(MenuManagerTest, BothLinkOperationsOpenTheirLinkAndNothingElse) {
    Menu()->Refrence("https://example.org/privacy");
    Menu()->Telvane_LogEvent("https://play.google.com/store/apps/details?id=x");
    EXPECT_EQ(Links(),
              (std::vector<std::string>{"https://example.org/privacy", "https://play.google.com/store/apps/details?id=x"}));
}

TEST_F(MenuManagerTest, TheMainPanelsButtonsRunTheMenuOperations) {
    std::vector<std::string> operations;
    // Other listeners on these buttons are passed over; just the operations wired to MenuManager
    // are collected.
    for (engine::GameObject* child : Menu()->MainMenu->children())
        if (auto* button = child->GetComponent<engine::Button>())
            for (const auto& l : button->listeners)
                if (l.className == "MenuManager") operations.push_back(l.operation);
    // Checks that these are present, not that they are alone, so the main panel may gain more
    // buttons without breaking the test.
    for (const char* op : {"PlayButt_", "AnimalButt_", "ExitButt_", "WatchVideoCall", "InterstAd", "Refrence",
                           "Telvane_LogEvent"})
        EXPECT_NE(std::find(operations.begin(), operations.end(), op), operations.end()) << op;
}

} // namespace
