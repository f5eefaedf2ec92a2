// The window's own sounds for what the screen does: a click for each button
// the player presses, a jingle when the level end's complete or failed panel
// shows (once, and again in a new scene), a coin when coins begin counting
// up, the catchers' whistle at the catch.
#include "window/core/ScreenCues.h"

#include "RenderFixture.h"

namespace screen_cues_test {

using render::ScreenCues;
using Clips = std::vector<std::string>;

class ScreenCuesTest : public rendertest::SceneFixture {
protected:
    ScreenCuesTest() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        m_complete = Panel("CompletePanel", canvas, {0.1f, 0.1f, 0.1f, 1.0f});
        m_fail = Panel("FailPanel", canvas, {0.1f, 0.1f, 0.1f, 1.0f});
        m_complete->SetActive(false);
        m_fail->SetActive(false);
    }
    render::UiFrame Frame() const { return render::BuildUiFrame(render::SceneRoots(), render::UiCanvas::ForWindow(1920, 1080)); }

    engine::GameObject* m_complete = nullptr;
    engine::GameObject* m_fail = nullptr;
    ScreenCues m_cues;
};

TEST_F(ScreenCuesTest, EachFrameSoundsWhatBeganInIt) {
    struct Step {
        const char* what;
        bool complete, fail, sceneChanged, caught;
        int presses, counts;
        Clips expected;
    };
    const Step steps[] = {
        {"nothing", false, false, true, false, 0, 0, {}},
        {"two presses", false, false, false, false, 2, 0, {ScreenCues::kClick, ScreenCues::kClick}},
        {"the catch", false, false, false, true, 0, 0, {ScreenCues::kWhistle}},
        {"the failed panel shows", false, true, true, false, 0, 0, {ScreenCues::kFailed}},
        {"it stays", false, true, false, false, 0, 0, {}},
        {"a new scene shows it again", false, true, true, false, 0, 0, {ScreenCues::kFailed}},
        {"the complete panel and coins counting", true, false, true, false, 0, 2, {ScreenCues::kComplete, ScreenCues::kCoin}},
        {"a press on it", true, false, false, false, 1, 0, {ScreenCues::kClick}},
        {"more coins", true, false, false, false, 0, 1, {ScreenCues::kCoin}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        m_complete->SetActive(s.complete);
        m_fail->SetActive(s.fail);
        for (int k = 0; k < s.presses; ++k) m_cues.Pressed();
        m_cues.Update(Frame(), s.sceneChanged, s.caught, s.counts);
        EXPECT_EQ(m_cues.Take(), s.expected);
        EXPECT_EQ(m_cues.Take(), Clips{});
    }
}

} // namespace screen_cues_test
