// The real scenes give their buttons the roles the keyboard and pad shortcuts
// press: Esc closes the topmost panel, else pauses, else asks to exit; Space
// attacks. Played headless on a run kept in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/GameSession.h"
#include "game/Script/GameController.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "window/core/ControlFinder.h"
#include "window/core/LevelStart.h"
#include "window/core/UiLayout.h"

namespace rendertest {
namespace scene_shortcuts_test {

class SceneShortcuts : public ::testing::Test {
protected:
    SceneShortcuts() {
        app::SessionOptions options;
        options.inMemory = true;
        std::string error;
        m_session = app::GameSession::Start(options, &error);
        EXPECT_TRUE(m_session) << error;
    }
    engine::Engine& Eng() { return m_session->engine(); }
    static render::UiFrame Layout() {
        return render::BuildUiFrame(render::SceneRoots(), render::UiCanvas::ForWindow(1920, 1080));
    }
    // The name of the object that Esc would press now, or "" for none.
    static std::string EscPresses() {
        const render::UiFrame f = Layout();
        const int k = render::FindBackControl(f);
        return k < 0 ? std::string() : f.nodes[static_cast<std::size_t>(k)].object->name();
    }
    static engine::Button* EscButton() {
        const render::UiFrame f = Layout();
        const int k = render::FindBackControl(f);
        return k < 0 ? nullptr : f.nodes[static_cast<std::size_t>(k)].button;
    }
    void Frames(int n) { Eng().RunFrames(n, 1.0f / 60.0f); }

    std::unique_ptr<app::GameSession> m_session;
};

TEST_F(SceneShortcuts, InALevelEscClosesTheInstructionsThenPausesThenResumes) {
    ASSERT_TRUE(m_session);
    ASSERT_TRUE(render::StartLevel(Eng(), render::LevelChoice{1, 1, 0}));
    Frames(1);
    ASSERT_NE(GameController::Instance.get(), nullptr);

    const char* expected[] = {"Play", "PauseButton", "Resume"};
    for (const char* name : expected) {
        engine::Button* button = EscButton();
        ASSERT_NE(button, nullptr) << "nothing for Esc where " << name << " was expected";
        EXPECT_EQ(button->gameObject()->name(), name);
        button->Click();
        Frames(1);
    }
    // Resumed, with nothing above the level: Esc pauses again.
    EXPECT_EQ(EscPresses(), "PauseButton");

    const render::UiFrame f = Layout();
    const int attack = render::FindAttackControl(f);
    ASSERT_GE(attack, 0);
    EXPECT_EQ(f.nodes[static_cast<std::size_t>(attack)].object->name(), "Attack1");
}

TEST_F(SceneShortcuts, InTheMenuEscGoesBackFromEachPanelAndLastAsksToExit) {
    ASSERT_TRUE(m_session);
    ASSERT_TRUE(Eng().LoadNow("MainMenu"));
    Frames(1);
    EXPECT_EQ(EscPresses(), "Exit");
    // Each Back or Close leads out of the panel it sits on.
    engine::Button* exit = EscButton();
    ASSERT_NE(exit, nullptr);
    exit->Click();
    Frames(4 * 60);  // the exit panel shows after the loading overlay's wait
    EXPECT_EQ(EscPresses(), "No");
    engine::Button* no = EscButton();
    ASSERT_NE(no, nullptr);
    no->Click();
    Frames(1);
    EXPECT_EQ(EscPresses(), "Exit");
}

} // namespace
} // namespace rendertest
