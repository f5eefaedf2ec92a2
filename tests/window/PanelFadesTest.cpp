// What comes on screen fades in over a fifth of a second, with all it holds;
// what stays on screen does not fade again, and what comes back starts over.
#include "window/core/PanelFades.h"

#include "RenderFixture.h"

namespace panel_fades_test {

using rendertest::SceneFixture;

// A menu that stays shown and a popup (a card with a button and a caption) that comes and goes.
class PanelFadesTest : public SceneFixture {
protected:
    PanelFadesTest() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        m_menu = Panel("Menu", canvas, {0.1f, 0.2f, 0.3f, 1.0f});
        m_popup = Panel("Popup", canvas, {0.0f, 0.0f, 0.0f, 0.6f});
        m_button = ButtonAt("Ok", m_popup, {0.5f, 0.5f}, {200, 100})->gameObject();
        m_caption = Ui("Caption", m_popup, {0.5f, 0.8f}, {400, 80});
        m_caption->AddComponent<engine::Label>()->text = "Hello";
        m_popup->SetActive(false);
    }

    void Read(double now) {
        m_frame = render::BuildUiFrame(render::SceneRoots(), render::UiCanvas::ForWindow(1280, 720));
        m_fades.Update(m_frame, now);
    }
    float Alpha(const engine::GameObject* o) const {
        const int index = m_frame.FindObject(o->id());
        EXPECT_GE(index, 0) << o->name() << " is not on screen";
        return index < 0 ? -1.0f : m_fades.Alpha(static_cast<std::size_t>(index));
    }

    engine::GameObject* m_menu = nullptr;
    engine::GameObject* m_popup = nullptr;
    engine::GameObject* m_button = nullptr;
    engine::GameObject* m_caption = nullptr;
    render::UiFrame m_frame;
    render::PanelFades m_fades;
};

TEST_F(PanelFadesTest, WhatComesOnScreenFadesInWithAllItHoldsAndNothingElseFades) {
    Read(0.0);
    Read(5.0);
    ASSERT_FLOAT_EQ(Alpha(m_menu), 1.0f);
    m_popup->SetActive(true);
    const struct {
        double since;   // seconds since the popup was shown
        float expected;
    } cases[] = {{0.0, 0.0f}, {0.05, render::PanelFades::Curve(0.25f)}, {0.1, render::PanelFades::Curve(0.5f)},
                 {0.2, 1.0f}, {1.0, 1.0f}};
    for (const auto& c : cases) {
        Read(5.0 + c.since);
        SCOPED_TRACE(c.since);
        EXPECT_NEAR(Alpha(m_popup), c.expected, 1e-4f);
        EXPECT_NEAR(Alpha(m_button), c.expected, 1e-4f);
        EXPECT_NEAR(Alpha(m_caption), c.expected, 1e-4f);  // a caption has no fade of its own: its panel's
        EXPECT_FLOAT_EQ(Alpha(m_menu), 1.0f);
    }
}

TEST_F(PanelFadesTest, TheCurveRisesFromNothingToFullAndStays) {
    float last = -1.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        const float v = render::PanelFades::Curve(t);
        EXPECT_GT(v, last) << t;
        last = v;
    }
    EXPECT_FLOAT_EQ(render::PanelFades::Curve(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(render::PanelFades::Curve(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(render::PanelFades::Curve(3.0f), 1.0f);
}

TEST_F(PanelFadesTest, APopupThatComesBackFadesInAgainAndAChildShownLaterFadesOnItsOwn) {
    m_popup->SetActive(true);
    Read(0.0);
    Read(1.0);
    ASSERT_FLOAT_EQ(Alpha(m_popup), 1.0f);
    m_popup->SetActive(false);
    Read(2.0);
    m_popup->SetActive(true);
    Read(3.0);
    EXPECT_FLOAT_EQ(Alpha(m_popup), 0.0f);
    Read(3.1);
    EXPECT_NEAR(Alpha(m_popup), render::PanelFades::Curve(0.5f), 1e-4f);
    Read(4.0);
    // The button alone goes and comes back: it fades, its shown panel does not.
    m_button->SetActive(false);
    Read(4.5);
    m_button->SetActive(true);
    Read(5.0);
    EXPECT_FLOAT_EQ(Alpha(m_popup), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(m_button), 0.0f);
}

} // namespace panel_fades_test
