// The catch as the window shows it: the caught banner appearing in a level
// starts a short red flash and slow motion of the view's effects that ease
// back to normal within CatchMoment::kSeconds; a scene that begins caught,
// or a banner that stays, is no new catch.
#include "window/core/CatchMoment.h"

#include "RenderFixture.h"

namespace catch_moment_test {

using render::CatchMoment;

constexpr float kFrame = 1.0f / 60.0f;

TEST(CatchMomentTest, TheBannerAppearingFlashesAndSlowsTheViewThenEasesBack) {
    CatchMoment moment;
    EXPECT_FALSE(moment.Update(false, true, kFrame));
    for (int k = 0; k < 30; ++k) EXPECT_FALSE(moment.Update(false, false, kFrame));
    EXPECT_EQ(moment.flash(), 0.0f);
    EXPECT_EQ(moment.timeScale(), 1.0f);

    EXPECT_TRUE(moment.Update(true, false, kFrame));
    EXPECT_GT(moment.flash(), 0.3f);
    EXPECT_LT(moment.timeScale(), 0.5f);
    float flash = moment.flash(), scale = moment.timeScale();
    float t = 0.0f;
    while (moment.active() && t < 5.0f) {
        EXPECT_FALSE(moment.Update(true, false, kFrame));  // the banner stays: one catch
        t += kFrame;
        EXPECT_LE(moment.flash(), flash);
        EXPECT_GE(moment.timeScale(), scale);
        flash = moment.flash();
        scale = moment.timeScale();
    }
    EXPECT_NEAR(t, CatchMoment::kSeconds, 2.0f * kFrame);
    EXPECT_EQ(moment.flash(), 0.0f);
    EXPECT_EQ(moment.timeScale(), 1.0f);
}

TEST(CatchMomentTest, OnlyABannerThatAppearsInTheSceneIsACatch) {
    struct Case {
        const char* what;
        bool firstFrame;          // caught in the scene's first frame
        std::vector<bool> later;  // caught in the frames after
        bool catches;
    };
    const Case cases[] = {
        {"a scene that begins caught", true, {true, true, true}, false},
        {"never caught", false, {false, false}, false},
        {"caught later", false, {false, true}, true},
        {"caught again after the banner went", true, {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatchMoment moment;
        moment.Update(c.firstFrame, true, kFrame);
        bool caught = false;
        for (bool b : c.later) caught = moment.Update(b, false, kFrame) || caught;
        EXPECT_EQ(caught, c.catches);
    }
}

// The level's caught banner read from the UI on screen.
class CaughtBannerTest : public rendertest::SceneFixture {};

TEST_F(CaughtBannerTest, TheBannerCountsOnlyWhileItIsShown) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* banner = Ui("LevelFailed", canvas, {0.5f, 0.5f}, {900, 160})->AddComponent<engine::Label>();
    banner->text = "You were caught! Level Failed";
    Ui("LevelCompleted", canvas, {0.5f, 0.5f}, {900, 160})->AddComponent<engine::Label>()->text = "Done";
    auto frame = [&] { return render::BuildUiFrame({canvas}, render::UiCanvas::ForWindow(1920, 1080)); };
    EXPECT_TRUE(render::CaughtBannerShown(frame()));
    banner->gameObject()->SetActive(false);
    EXPECT_FALSE(render::CaughtBannerShown(frame()));
}

} // namespace catch_moment_test
