// The level controller on the level scene: energy and the two attack
// controls, the labels it refreshes every frame, and the screen's buttons.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/Button.h"
#include "engine/Time.h"

using game::Family;
using game::Mode;

namespace leveltest {
namespace controller_test {

// Set-up leaves the family flag, mode keys and level key for Dino City level 0 written, so a test
// calls Play() straight away. A test that wants another level calls Choose() again before Play().
class ControllerTest : public LevelSceneFixture {
protected:
    ControllerTest() {
        Eng().RegisterScene({"MainMenu", 1, [] { engine::GameObject::Create("Menu"); }});
        Choose(Family::Dino, Mode::City, 0);
    }
    // An empty handle counts as not shown, and so does an active object under an inactive parent.
    bool Shown(const GameController::Object& o) { return o && o->activeInHierarchy(); }
    // Matches the sounding object as well as the clip, so the same clip from another object is not
    // counted.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& s : Sounds()) n += s.clip == clip && s.object == "GameController" ? 1 : 0;
        return n;
    }
};

TEST_F(ControllerTest, EnergyGoesDownAndUpInTwentiesAndSwapsTheAttackControlsAtZero) {
    Play();
    GameController& c = Controller();
    ASSERT_TRUE(Shown(c.Attack1));
    ASSERT_FALSE(Shown(c.Attack2));
    // The first step from 100 gives 80; the first control must stay up until the fourth step
    // leaves 20.
    for (float expected : {80.0f, 60.0f, 40.0f, 20.0f}) {
        c.EnergyLow();
        EXPECT_EQ(c.health, expected);
        EXPECT_TRUE(Shown(c.Attack1));
    }
    c.EnergyLow();
    EXPECT_EQ(c.health, 0.0f);
    EXPECT_FALSE(Shown(c.Attack1));
    EXPECT_TRUE(Shown(c.Attack2));
    // One more call at zero must not take the energy below it.
    c.EnergyLow();
    EXPECT_EQ(c.health, 0.0f);
    // The bar is read after a frame because it is the frame update, not EnergyLow, that is
    // expected to fill it.
    Frames(1);
    EXPECT_EQ(c.healthbar->fillAmount, 0.0f);

    c.RefillEnergy();
    EXPECT_EQ(c.health, 20.0f);
    EXPECT_TRUE(Shown(c.Attack1));
    EXPECT_FALSE(Shown(c.Attack2));
    // From 20, four refills reach 100 and the last two must be held there.
    for (int k = 0; k < 6; ++k) c.RefillEnergy();
    EXPECT_EQ(c.health, 100.0f);
    // At 100 a refill touches nothing, the controls included.
    c.Attack1->SetActive(false);
    c.RefillEnergy();
    EXPECT_EQ(c.health, 100.0f);
    EXPECT_FALSE(Shown(c.Attack1));
}

TEST_F(ControllerTest, EveryFrameShowsEnergyScoreAndCounters) {
    Play();
    GameController& c = Controller();
    c.health = 60.0f;
    AnimalAttack::Currentscore = 7;
    GameController::PropsScore = 5;
    c.CowDeadnumber = 4;
    c.BuildingDeadnumber = 3;
    Frames(1);
    EXPECT_FLOAT_EQ(c.healthbar->fillAmount, 0.6f);
    // The label adds the two scores: 7 + 5 = 12.
    EXPECT_EQ(c.Scoretext->text, "12");
    // This counter was not written above; 2 is what Dino City level 0 starts with.
    EXPECT_EQ(c.MaleDeadNumbertext->text, "2");
    EXPECT_EQ(c.CowDeadnumbertext->text, "4");
    EXPECT_EQ(c.BuildingDeadnumbertext->text, "3");
    EXPECT_EQ(c.SheepDeadnumbertext->text, "0");
}

TEST_F(ControllerTest, HomeFromThePausePanelPlaysOnAndLoadsTheMenuThreeSecondsLater) {
    Play();
    GameController& c = Controller();
    c.Pausebutt();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(c.ResumePanel));
    // A second press does not toggle: the panel stays up.
    c.Pausebutt();
    EXPECT_TRUE(Shown(c.ResumePanel));
    c.Home();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(c.Loading));
    // Three seconds are 180 frames of 1/60, so frame 179 is still in the level and the next one
    // loads the menu.
    Frames(179);
    EXPECT_EQ(Scene(), "GamePlay");
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(ControllerTest, RestartReloadsTheLevelSceneThreeSecondsLater) {
    Play();
    GameController* first = &Controller();
    const engine::Handle<GameController> before(first);
    // The id is copied now because the first controller is gone by the time the two are compared.
    const std::uint64_t firstObject = first->gameObject()->id();
    first->Pausebutt();
    first->Reset();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(180);
    // The scene name is the same before and after the reload, so the empty Instance is what shows
    // that the old controller has gone. The new one takes its place one frame later.
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(GameController::Instance.get(), nullptr);
    Frames(1);
    ASSERT_NE(GameController::Instance.get(), nullptr);
    // A new controller on a new object (the old one's memory may be reused).
    EXPECT_FALSE(before);
    EXPECT_NE(GameController::Instance->gameObject()->id(), firstObject);
}

TEST_F(ControllerTest, InstructionsButtonShowsTheLevelsPanelAgain) {
    Choose(Family::Gorilla, Mode::Village, 6);
    Play();
    GameController& c = Controller();
    engine::GameObject* panel = c.GorillaVillagePanel[6].get();
    ASSERT_TRUE(panel->activeInHierarchy());
    engine::Button* close = panel->GetComponentInChildren<engine::Button>();
    ASSERT_NE(close, nullptr);
    // Checks by its operation that the first button found under the panel is the one that closes
    // it.
    ASSERT_EQ(close->listeners.front().operation, "CloseInstructions");
    close->Click();
    EXPECT_FALSE(panel->activeInHierarchy());
    c.Instructiobutt();
    EXPECT_TRUE(panel->activeInHierarchy());

    close->Click();
    // Clears the family flags; with no family chosen the button must leave the panel closed.
    ResetStatics();
    c.Instructiobutt();
    EXPECT_FALSE(panel->activeInHierarchy());
}

TEST_F(ControllerTest, EatHintShowsForTwoSecondsAndTheLinkAndSoundsGoOut) {
    Play();
    GameController& c = Controller();
    c.EatAnimal_();
    EXPECT_TRUE(Shown(c.EatSomeAnimal));
    // Two seconds are 120 frames: still shown after 119, hidden after one more.
    Frames(119);
    EXPECT_TRUE(Shown(c.EatSomeAnimal));
    Frames(1);
    EXPECT_FALSE(Shown(c.EatSomeAnimal));

    c.Refrence("https://example.org/privacy");
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_EQ(Links()[0], "https://example.org/privacy");
    // Drops the sounds the level has made so far, so the counts below come from the two calls.
    Sounds().clear();
    c.DinoAttack();
    c.Typerclip_();
    EXPECT_EQ(Played("roar"), 1);
    EXPECT_EQ(Played("typing_click"), 1);
}

} // namespace
} // namespace leveltest
