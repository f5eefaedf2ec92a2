// The settings panel of the menu: markers, the sound object and the engine's
// quality level from the store at start-up and from each choice.
#include <gtest/gtest.h>

#include <optional>

#include "SideFixture.h"
#include "game/Script/SaveKeys.h"
#include "game/Script/Settings.h"
#include "content/SideFeatures.h"
#include "engine/QualitySettings.h"

namespace settings_test {

using game::SaveKeys;

class SettingsTest : public sidetest::SideFixture {
protected:
    // The menu with its settings; `sound` and `quality` stored before it loads.
    Settings* Start(std::optional<int> sound = std::nullopt, std::optional<int> quality = std::nullopt) {
        Launch([](engine::GameObject* c, engine::GameObject* m) { content::BuildSettings(c, m); });
        if (sound) Eng().prefs().SetInt(SaveKeys::Sound, *sound);
        if (quality) Eng().prefs().SetInt(SaveKeys::Quality, *quality);
        Frames(1);
        return Find<Settings>();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(SettingsTest, FirstRunHasSoundOnAndTheScenesQualityMarkersAndWritesNothing) {
    Settings* s = Start();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Shown(s->S_On));
    EXPECT_FALSE(Shown(s->S_Off));
    EXPECT_TRUE(s->SoundManager->activeInHierarchy());
    // The scene marks High, the engine's level at launch.
    EXPECT_FALSE(Shown(s->Low));
    EXPECT_FALSE(Shown(s->Medium));
    EXPECT_TRUE(Shown(s->High));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(Eng().prefs().HasKey(SaveKeys::Sound));
    EXPECT_FALSE(Eng().prefs().HasKey(SaveKeys::Quality));
}

TEST_F(SettingsTest, StoredSoundDecidesTheMarkersAndTheSoundObject) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{7, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Settings* s = Start(c.stored);
        EXPECT_EQ(Shown(s->S_On), c.on);
        EXPECT_EQ(Shown(s->S_Off), !c.on);
        EXPECT_EQ(s->SoundManager->activeSelf(), c.on);
    }
}

TEST_F(SettingsTest, StoredQualityRestoresItsMarkerAndLevelAndOtherValuesLeaveTheScenes) {
    struct Case {
        int stored;
        bool low, medium, high;
        int level;
    };
    const Case cases[] = {
        {1, true, false, false, 0}, {2, false, true, false, 1}, {3, false, false, true, 2},
        // Not a choice: the markers stay as the scene set them, the engine where it was.
        {0, false, false, true, 2}, {7, false, false, true, 2}, {-3, false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings* s = Start(std::nullopt, c.stored);
        EXPECT_EQ(Shown(s->Low), c.low);
        EXPECT_EQ(Shown(s->Medium), c.medium);
        EXPECT_EQ(Shown(s->High), c.high);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Quality), c.stored);
    }
}

TEST_F(SettingsTest, SoundButtonsWriteTheStoreAndSwitchTheSoundObject) {
    Settings* s = Start();
    ASSERT_TRUE(PressWiring("Settings"));
    s->Sound_Off();
    EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Sound, -1), 1);
    EXPECT_FALSE(Shown(s->S_On));
    EXPECT_TRUE(Shown(s->S_Off));
    EXPECT_FALSE(s->SoundManager->activeSelf());
    s->Sound_Off();  // again: the same value, the same look
    EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Sound, -1), 1);
    EXPECT_FALSE(s->SoundManager->activeSelf());
    s->Sound_On();
    EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Sound, -1), 0);
    EXPECT_TRUE(Shown(s->S_On));
    EXPECT_FALSE(Shown(s->S_Off));
    EXPECT_TRUE(s->SoundManager->activeSelf());
}

TEST_F(SettingsTest, QualityChoicesStoreTheLevelPlusOneAndSurviveARestart) {
    struct Case {
        void (Settings::*choose)();
        int stored, level;
        bool low, medium, high;
    };
    const Case cases[] = {
        {&Settings::Quality_Low, 1, 0, true, false, false},
        {&Settings::Quality_Medium, 2, 1, false, true, false},
        {&Settings::Quality_High, 3, 2, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings* s = Start(std::nullopt, 1);
        (s->*c.choose)();
        EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Quality), c.stored);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Shown(s->Low), c.low);
        EXPECT_EQ(Shown(s->Medium), c.medium);
        EXPECT_EQ(Shown(s->High), c.high);

        s = Start();  // a restart: the store is kept, the engine starts over at High
        EXPECT_EQ(Shown(s->Low), c.low);
        EXPECT_EQ(Shown(s->Medium), c.medium);
        EXPECT_EQ(Shown(s->High), c.high);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
    }
}

TEST_F(SettingsTest, MarkersTheSceneLeftEmptyAreSkipped) {
    Launch([](engine::GameObject* c, engine::GameObject* m) {
        content::BuildSettings(c, m);
        for (engine::GameObject* o : engine::Engine::Current().AllObjects())
            if (auto* s = o->GetComponent<Settings>()) {
                s->S_Off = nullptr;
                s->Medium = nullptr;
                s->SoundManager = nullptr;
            }
    });
    Frames(1);
    Settings* s = Find<Settings>();
    s->Sound_Off();
    s->Quality_Medium();
    EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Sound), 1);
    EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Quality), 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(Shown(s->S_On));
    EXPECT_FALSE(Shown(s->High));
}

TEST_F(SettingsTest, ThePanelOpensAndClosesAndItsButtonsRunTheOperations) {
    Settings* s = Start();
    engine::GameObject* panel = s->S_On->parent()->parent();
    EXPECT_FALSE(panel->activeInHierarchy());
    ASSERT_TRUE(PressWiring("Settings"));
    EXPECT_TRUE(panel->activeInHierarchy());
    // The Off button is the marker's parent.
    ASSERT_TRUE(Press(s->S_Off->parent()->GetComponent<engine::Button>()));
    EXPECT_EQ(Eng().prefs().GetInt(SaveKeys::Sound), 1);
    ASSERT_TRUE(PressWiring("CloseSettings"));
    EXPECT_FALSE(panel->activeInHierarchy());
}

} // namespace
