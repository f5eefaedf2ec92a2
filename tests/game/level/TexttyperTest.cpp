// The story typer: eight characters a second, a click after each, standing
// still while paused, ending for good when its panel is hidden.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/Script/Texttyper.h"
#include "engine/AudioSource.h"
#include "engine/Label.h"
#include "engine/Time.h"

namespace leveltest {
namespace texttyper_test {

// 1/64 s frames: 0.125 s is exactly eight of them.
constexpr float kFrame = 1.0f / 64.0f;

// Types stories into a label on a clock driven by hand and checks the text and the click count at
// exact frames. Story() leaves a hidden label with its typer, Show() starts it, and Frames() moves
// time on. The first character appears with Show(), character n comes n - 1 steps of 0.125 s
// later, and its click sounds one step after that. WithController() supplies the click sound, so
// tests that expect clicks call it first.
class TexttyperTest : public LevelPartsFixture {
protected:
    void WithController() {
        MakeController()->Texttyperclip = engine::AudioClip::Get("typing_click");
    }
    // A hidden label with the story; shown (and woken) by Show().
    engine::Label* Story(const std::string& text) {
        engine::GameObject* o = Make("Story");
        o->SetActive(false);
        auto* label = o->AddComponent<engine::Label>();
        // The typer takes its story from the label, so the text has to be in place before Show().
        label->text = text;
        o->AddComponent<Texttyper>();
        return label;
    }
    static void Show(engine::Label* label, bool shown = true) { label->gameObject()->SetActive(shown); }
    int Clicks() {
        int n = 0;
        for (const auto& s : Sounds()) n += s.clip == "typing_click" ? 1 : 0;
        return n;
    }
};

TEST_F(TexttyperTest, FortyCharactersAreTypedIn4875SecondsAndTheFortiethClickSoundsAtFive) {
    WithController();
    const std::string story = "The town wakes up; the animal is hungry.";
    ASSERT_EQ(story.size(), 40u);
    engine::Label* label = Story(story);
    Show(label);
    EXPECT_EQ(label->text, "T");
    EXPECT_EQ(label->gameObject()->GetComponent<Texttyper>()->story, story);
    // 39 steps follow the first character, and 39 x 8 = 312 frames, so after 311 the last one is
    // still missing.
    Frames(311, kFrame);
    EXPECT_EQ(label->text, story.substr(0, 39));
    Frames(1, kFrame);  // 4.875 s
    EXPECT_EQ(label->text, story);
    EXPECT_EQ(Clicks(), 39);
    Frames(7, kFrame);
    EXPECT_EQ(Clicks(), 39);
    Frames(1, kFrame);  // 5 s
    EXPECT_EQ(Clicks(), 40);
    Frames(64, kFrame);
    EXPECT_EQ(Clicks(), 40);
    EXPECT_EQ(label->text, story);
}

// A step is 7.5 frames here, so the typer must carry the remainder over. With each step rounded up
// to 8 frames, the 39 steps would take 312 frames instead of 293.
TEST_F(TexttyperTest, AtSixtyFramesASecondTheStoryStillEndsWithinAFrameOf4875Seconds) {
    WithController();
    const std::string story(40, 'x');
    engine::Label* label = Story(story);
    Show(label);
    // 4.875 s is 292.5 frames: the last character comes with the 293rd.
    Frames(292);
    EXPECT_EQ(label->text.size(), 39u);
    Frames(1);
    EXPECT_EQ(label->text, story);
}

TEST_F(TexttyperTest, ShownWhilePausedItShowsTheFirstCharacterAndWaitsForTheGame) {
    WithController();
    engine::Label* label = Story("Paused");
    engine::Time::SetTimeScale(0.0f);
    Show(label);
    // 200 frames are 3.125 s of unscaled time, enough for 25 steps if the typer ignored the time
    // scale.
    Frames(200, kFrame);
    EXPECT_EQ(label->text, "P");
    EXPECT_EQ(Clicks(), 0);
    engine::Time::SetTimeScale(1.0f);
    Frames(8, kFrame);
    EXPECT_EQ(label->text, "Pa");
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(TexttyperTest, OneCharacterShowsAtOnceAndClicksOnceAndAnEmptyStoryDoesNothing) {
    WithController();
    engine::Label* one = Story("!");
    engine::Label* none = Story("");
    Show(one);
    Show(none);
    EXPECT_EQ(one->text, "!");
    Frames(7, kFrame);
    EXPECT_EQ(Clicks(), 0);
    Frames(1, kFrame);
    EXPECT_EQ(Clicks(), 1);
    Frames(100, kFrame);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(none->text, "");
}

TEST_F(TexttyperTest, HiddenHalfwayItKeepsWhatItTypedAndNeverGoesOn) {
    WithController();
    engine::Label* label = Story("abcdefgh");
    Show(label);
    // Three steps of eight frames add b, c and d to the a shown at once.
    Frames(24, kFrame);
    EXPECT_EQ(label->text, "abcd");
    Show(label, false);
    Frames(100, kFrame);
    Show(label, true);
    // 100 frames hold twelve steps, more than the four untyped characters would need.
    Frames(100, kFrame);
    EXPECT_EQ(label->text, "abcd");
}

TEST_F(TexttyperTest, TextAddedMeanwhileStaysAndTheRestFollowsIt) {
    WithController();
    engine::Label* label = Story("abcd");
    Show(label);
    Frames(8, kFrame);
    // The typer has to append to whatever the label holds now. Writing longer and longer prefixes
    // of its story would wipe out this mark.
    label->text += "!";
    Frames(40, kFrame);
    EXPECT_EQ(label->text, "ab!cd");
}

TEST_F(TexttyperTest, WithoutALevelControllerItTypesWithoutClicks) {
    engine::Label* label = Story("abc");
    Show(label);
    Frames(40, kFrame);
    EXPECT_EQ(label->text, "abc");
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(TexttyperTest, ACharacterOfTwoUnitsTakesTwoStepsAndIsNeverShownInHalves) {
    WithController();
    const std::string paw = "\xF0\x9F\x90\xBE";  // one character, two 16-bit units
    engine::Label* label = Story("a" + paw + "b");
    Show(label);
    // Steps and clicks go by 16-bit units: a, two for the paw, and b make four clicks. The paw's
    // first step leaves the label unchanged, and the whole character appears with the second.
    Frames(8, kFrame);
    EXPECT_EQ(label->text, "a");
    Frames(8, kFrame);
    EXPECT_EQ(label->text, "a" + paw);
    Frames(8, kFrame);
    EXPECT_EQ(label->text, "a" + paw + "b");
    Frames(8, kFrame);
    EXPECT_EQ(Clicks(), 4);
}

} // namespace
} // namespace leveltest
