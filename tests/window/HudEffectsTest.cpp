// The HUD's feedback read from the numbers the game writes: counters pulse as
// they go down and show done at 0 when the level asked for them, the energy
// bar's colour follows its fill, and a score rise sends a "+N" to the score.
#include "window/core/HudEffects.h"

#include <cmath>

#include "RenderFixture.h"
#include "window/core/Debris.h"
#include "window/core/SceneCollector.h"

namespace hud_effects_test {

using rendertest::SceneFixture;

constexpr float kFrame = 1.0f / 60.0f;

// A level's HUD as the game builds it: counters, the score and the energy bar.
class HudEffectsTest : public SceneFixture {
protected:
    HudEffectsTest() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* goals = Ui("Objectives", canvas, {0.8f, 0.9f}, {600, 130});
        const struct {
            const char* name;
            float x;
            engine::Label** count;
        } counters[] = {{"Sheep", 0.2f, &m_sheep}, {"Cows", 0.6f, &m_cows}};
        for (const auto& c : counters) {
            Ui(std::string(c.name) + "Icon", goals, {c.x, 0.6f}, {64, 64})->AddComponent<engine::Image>();
            *c.count = Ui(std::string(c.name) + "Count", goals, {c.x, 0.2f}, {90, 50})->AddComponent<engine::Label>();
        }
        m_sheep->text = "3";
        m_cows->text = "0";  // not asked for by this level
        engine::GameObject* panel = Ui("ScorePanel", canvas, {0.5f, 0.94f}, {300, 70});
        panel->AddComponent<engine::Image>();
        m_score = Ui("Score", panel, {0.5f, 0.5f}, {280, 60})->AddComponent<engine::Label>();
        m_score->text = "0";
        engine::GameObject* bar = Ui("EnergyBar", canvas, {0.2f, 0.94f}, {420, 40});
        m_energy = Ui("EnergyFill", bar, {0.5f, 0.5f}, {412, 32})->AddComponent<engine::Image>();
    }
    // One frame of the HUD.
    void Step(float dt = kFrame, const std::vector<glm::vec2>& vanished = {}) {
        m_frame = render::BuildUiFrame(render::SceneRoots(), render::UiCanvas::ForWindow(1920, 1080));
        m_hud.Update(m_frame, dt, vanished, false);
    }
    std::uint64_t Id(const std::string& name) const {
        for (const render::UiNode& n : m_frame.nodes)
            if (n.object->name() == name) return n.objectId;
        ADD_FAILURE() << "no " << name;
        return 0;
    }
    glm::vec2 Centre(const std::string& name) const {
        return m_frame.nodes[static_cast<std::size_t>(m_frame.FindObject(Id(name)))].rect.centre();
    }

    engine::Label* m_sheep = nullptr;
    engine::Label* m_cows = nullptr;
    engine::Label* m_score = nullptr;
    engine::Image* m_energy = nullptr;
    render::UiFrame m_frame;
    render::HudEffects m_hud;
};

TEST_F(HudEffectsTest, ACounterGoingDownPulsesItsIconOnceAndAtZeroShowsDone) {
    Step();
    EXPECT_EQ(m_hud.Pulse(Id("SheepIcon")), 1.0f);
    m_sheep->text = "2";
    Step();
    float highest = m_hud.Pulse(Id("SheepIcon"));
    for (float t = 0.0f; t < render::HudEffects::kPulseSeconds * 0.5f; t += kFrame) {
        Step();
        highest = std::max(highest, m_hud.Pulse(Id("SheepIcon")));
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_GT(m_hud.Pulse(Id("SheepCount")), 1.0f);  // the number ticks with it
    EXPECT_EQ(m_hud.Pulse(Id("CowsIcon")), 1.0f);
    for (float t = 0.0f; t < render::HudEffects::kPulseSeconds; t += kFrame) Step();
    EXPECT_EQ(m_hud.Pulse(Id("SheepIcon")), 1.0f);
    EXPECT_FALSE(m_hud.Done(Id("SheepIcon")));

    m_sheep->text = "0";
    Step();
    EXPECT_TRUE(m_hud.Done(Id("SheepIcon")));
    // A kind the level never asked for is not done: it is drawn faint, the
    // goals stand out; one the level asked for never is.
    EXPECT_FALSE(m_hud.Done(Id("CowsIcon")));
    EXPECT_TRUE(m_hud.Unasked(Id("CowsIcon")));
    EXPECT_TRUE(m_hud.UnaskedCount(Id("CowsCount")));
    EXPECT_FALSE(m_hud.Unasked(Id("SheepIcon")));
    EXPECT_FALSE(m_hud.UnaskedCount(Id("SheepCount")));
    // A counter going up (a restart) is not done, and does not pulse.
    for (float t = 0.0f; t < render::HudEffects::kPulseSeconds; t += kFrame) Step();
    m_sheep->text = "3";
    Step();
    EXPECT_FALSE(m_hud.Done(Id("SheepIcon")));
    EXPECT_EQ(m_hud.Pulse(Id("SheepIcon")), 1.0f);
}

TEST_F(HudEffectsTest, TheEnergyColourGoesFromGreenThroughYellowToRedAndThrobsOnlyWhenLow) {
    struct Case {
        float fill;
        glm::vec3 near;  // the colour it is closest to
        bool throbs;
    };
    const Case cases[] = {
        {1.0f, {0, 1, 0}, false},
        {0.5f, {1, 1, 0}, false},
        {0.1f, {1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        m_energy->fillAmount = c.fill;
        float lowest = 1.0f, highest = 0.0f;
        for (float t = 0.0f; t < 1.0f; t += kFrame) {
            Step();
            lowest = std::min(lowest, m_hud.EnergyThrob());
            highest = std::max(highest, m_hud.EnergyThrob());
        }
        const glm::vec3 colour(render::HudEffects::EnergyColour(c.fill));
        for (const glm::vec3 other : {glm::vec3(0, 1, 0), glm::vec3(1, 1, 0), glm::vec3(1, 0, 0)}) {
            if (other == c.near) continue;
            EXPECT_LT(glm::distance(colour, c.near), glm::distance(colour, other)) << c.fill;
        }
        EXPECT_EQ(m_hud.energyFill(), Id("EnergyFill"));
        EXPECT_EQ(highest - lowest > 0.5f, c.throbs) << c.fill;
    }
}

TEST_F(HudEffectsTest, AScoreRiseFliesItsAmountFromWhereThePreyVanishedToTheScoreAndIsGoneAfter) {
    struct Case {
        std::vector<glm::vec2> vanished;
        bool fromScore;  // nothing vanished: it starts at the score
    };
    const Case cases[] = {{{{400.0f, 700.0f}}, false}, {{}, true}};
    for (const Case& c : cases) {
        render::HudEffects fresh;
        m_hud = fresh;
        m_score->text = "100";
        Step();
        m_score->text = "600";
        Step(kFrame, c.vanished);
        const glm::vec2 score = Centre("Score");
        const glm::vec2 start = c.fromScore ? score : c.vanished.front();
        std::vector<render::HudEffects::Popup> popups = m_hud.Popups();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].text, "+500");
        EXPECT_LT(glm::distance(popups[0].position, start), 10.0f);
        float lastDistance = glm::distance(popups[0].position, score);
        float t = 0.0f;
        for (; t + kFrame < render::HudEffects::kFlySeconds * 0.9f; t += kFrame) {
            Step();
            popups = m_hud.Popups();
            ASSERT_EQ(popups.size(), 1u) << "gone early, at " << t;
            if (!c.fromScore && t > render::HudEffects::kFlySeconds * 0.2f) {
                EXPECT_LE(glm::distance(popups[0].position, score), lastDistance + 0.01f);
            }
            lastDistance = glm::distance(popups[0].position, score);
        }
        EXPECT_LT(lastDistance, std::max(0.1f * glm::distance(start, score), 10.0f));  // nearly there
        EXPECT_LT(popups[0].alpha, 0.8f);  // fading as it lands
        EXPECT_EQ(m_hud.Pulse(Id("ScorePanel")), 1.0f);
        for (; t < render::HudEffects::kFlySeconds + kFrame; t += kFrame) Step();
        EXPECT_TRUE(m_hud.Popups().empty());
        EXPECT_GT(m_hud.Pulse(Id("ScorePanel")), 1.0f);  // it landed
    }
}

TEST_F(HudEffectsTest, AVanishedThingIsReportedWhereItWasAndShowsThereOnScreen) {
    engine::GameObject* sheep = Thing("Sheep", nullptr, {3, 1, 10});
    render::MeshLibrary meshes;
    render::SceneCollector collector;
    render::Debris debris;
    auto collect = [&] {
        render::SceneItems items;
        collector.Collect(render::SceneRoots(), nullptr, 0.0, meshes, items);
        return items;
    };
    debris.Update(collect(), kFrame, false);
    EXPECT_TRUE(debris.vanished().empty());
    sheep->SetActive(false);
    debris.Update(collect(), kFrame, false);
    ASSERT_EQ(debris.vanished().size(), 1u);
    EXPECT_LT(glm::distance(debris.vanished()[0], glm::vec3(3, 1, 10)), 0.6f);
    debris.Update(collect(), kFrame, false);
    EXPECT_TRUE(debris.vanished().empty());

    // Straight ahead is the middle of the window; to the camera's right (+x) is right of it.
    render::CameraPose camera;
    camera.eye = {0, 1, 0};
    camera.target = {0, 1, 10};
    const glm::vec2 window(1280, 720);
    const auto ahead = render::HudEffects::Project(camera, window, {0, 1, 10});
    const auto right = render::HudEffects::Project(camera, window, {3, 1, 10});
    ASSERT_TRUE(ahead && right);
    EXPECT_LT(glm::distance(*ahead, window * 0.5f), 1.0f);
    EXPECT_GT(right->x, ahead->x + 50.0f);
    EXPECT_FALSE(render::HudEffects::Project(camera, window, {0, 1, -10}));
}

} // namespace hud_effects_test
