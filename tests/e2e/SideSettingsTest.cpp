// The menu's settings through `rampage drive`: the sound and quality markers,
// the menu's sound object and the engine's quality level, across restarts.
#include <gtest/gtest.h>

#include "e2e/SideDrive.h"

namespace side_settings_test {

// The tests change a setting by pressing the menu's own buttons, then read it back from the stored
// pref, from which marker is active, and from what the setting acts on. Launch begins with nothing
// stored, while Restart ends that process and starts another on the same data directory, so a
// setting still in force afterwards came from storage. ToMenu has to follow either one before the
// menu is asked about, because a run begins on the splash. Presses are asserted rather than
// expected, since the lines after them depend on them.
class SideSettingsTest : public sidee2e::SideDrive {};

TEST_F(SideSettingsTest, FirstRunHasSoundOnWithTheScenesQualityMarkers) {
    Launch();
    ToMenu();
    EXPECT_EQ((*this)("active Settings.SoundManager"), "ok true");
    EXPECT_EQ((*this)("active Settings.S_On"), "ok false");  // the panel is closed
    ASSERT_EQ((*this)("press Wiring.Settings"), "ok");
    EXPECT_EQ((*this)("active Settings.S_On"), "ok true");
    EXPECT_EQ((*this)("active Settings.S_Off"), "ok false");
    EXPECT_EQ((*this)("active Settings.High"), "ok true");
    EXPECT_EQ((*this)("active Settings.Medium"), "ok false");
    EXPECT_EQ((*this)("active Settings.Low"), "ok false");
    // Opening the panel shows the defaults without storing them, so both prefs are still absent
    // rather than 0.
    EXPECT_EQ((*this)("pref sound"), "ok absent");
    EXPECT_EQ((*this)("pref quality"), "ok absent");
    ASSERT_EQ((*this)("press Wiring.CloseSettings"), "ok");
    EXPECT_EQ((*this)("active Settings.S_On"), "ok false");
}

TEST_F(SideSettingsTest, SoundOffIsSavedAndSilencesTheMenuFromItsNextLoad) {
    Launch();
    ToMenu();
    ASSERT_EQ((*this)("press Wiring.Settings"), "ok");
    ASSERT_EQ((*this)("press Settings.Sound_Off"), "ok");
    // The stored number counts silence, not sound: Sound_Off writes 1 and Sound_On writes 0.
    EXPECT_EQ((*this)("pref sound"), "ok int 1");
    EXPECT_EQ((*this)("active Settings.S_On"), "ok false");
    EXPECT_EQ((*this)("active Settings.S_Off"), "ok true");
    // The sound object is already hidden at the press, in the menu that is still running, not just
    // after the restart.
    EXPECT_EQ((*this)("active Settings.SoundManager"), "ok false");

    Restart();
    ToMenu();
    // Without opening the panel: the menu loads silent.
    EXPECT_EQ((*this)("active Settings.SoundManager"), "ok false");
    ASSERT_EQ((*this)("press Wiring.Settings"), "ok");
    EXPECT_EQ((*this)("active Settings.S_Off"), "ok true");
    ASSERT_EQ((*this)("press Settings.Sound_On"), "ok");
    EXPECT_EQ((*this)("pref sound"), "ok int 0");
    EXPECT_EQ((*this)("active Settings.SoundManager"), "ok true");
}

TEST_F(SideSettingsTest, AfterSoundOffTheNextLevelStartsWithItsSoundObjectHidden) {
    // There is no restart here: the choice has to reach the level through scene loads within one
    // run.
    Launch();
    ToMenu();
    ASSERT_EQ((*this)("press Wiring.Settings"), "ok");
    ASSERT_EQ((*this)("press Settings.Sound_Off"), "ok");
    ASSERT_EQ((*this)("press Wiring.CloseSettings"), "ok");
    ASSERT_EQ((*this)("press MenuManager.PlayButt_"), "ok");
    (*this)("wait 3.1");
    ASSERT_EQ((*this)("press Wiring.Family Dino"), "ok");
    ASSERT_EQ((*this)("press DinoSelection.SelectButton"), "ok");
    ASSERT_EQ((*this)("press LevelSelection_dino.LevelCounter_1 0"), "ok");
    (*this)("wait 3.1");
    ASSERT_EQ((*this)("scene"), "ok GamePlay");
    (*this)("frames 1");
    // Asked first so that the next answer speaks of an object that is there but hidden, not of one
    // the level never made.
    EXPECT_EQ((*this)("exists GameController.SoundManager"), "ok true");
    EXPECT_EQ((*this)("active GameController.SoundManager"), "ok false");
}

TEST_F(SideSettingsTest, MediumQualityIsSavedAsTwoAndIsInForceAgainAfterARestart) {
    Launch();
    ToMenu();
    ASSERT_EQ((*this)("press Wiring.Settings"), "ok");
    ASSERT_EQ((*this)("press Settings.Quality_Medium"), "ok");
    // The stored number is not the engine's level: Medium is stored as 2 but puts quality level 1
    // in force, so the pref can't be handed to the engine as it stands.
    EXPECT_EQ((*this)("pref quality"), "ok int 2");
    EXPECT_EQ((*this)("platform"), "ok sleep=never vsync=1 quality=1");
    EXPECT_EQ((*this)("active Settings.Low"), "ok false");
    EXPECT_EQ((*this)("active Settings.Medium"), "ok true");
    EXPECT_EQ((*this)("active Settings.High"), "ok false");

    Restart();
    ToMenu();
    // Checked before the panel is opened, so the stored level must be applied on the way to the
    // menu, not by showing the settings.
    EXPECT_EQ((*this)("platform"), "ok sleep=never vsync=1 quality=1");
    ASSERT_EQ((*this)("press Wiring.Settings"), "ok");
    EXPECT_EQ((*this)("active Settings.Low"), "ok false");
    EXPECT_EQ((*this)("active Settings.Medium"), "ok true");
    EXPECT_EQ((*this)("active Settings.High"), "ok false");
}

TEST_F(SideSettingsTest, StoredValuesNotWrittenByTheSettingsLeaveQualityAloneAndCountAsSoundOn) {
    Launch();
    // Set while the splash is still up, so both values are in place when the menu loads.
    ASSERT_EQ((*this)("setpref quality int 7"), "ok");
    ASSERT_EQ((*this)("setpref sound int 7"), "ok");
    ToMenu();
    EXPECT_EQ((*this)("platform"), "ok sleep=never vsync=1 quality=2");
    EXPECT_EQ((*this)("active Settings.SoundManager"), "ok true");
    ASSERT_EQ((*this)("press Wiring.Settings"), "ok");
    EXPECT_EQ((*this)("active Settings.S_On"), "ok true");
    EXPECT_EQ((*this)("active Settings.S_Off"), "ok false");
    EXPECT_EQ((*this)("active Settings.Low"), "ok false");
    EXPECT_EQ((*this)("active Settings.Medium"), "ok false");
    EXPECT_EQ((*this)("active Settings.High"), "ok true");
    // Values that match no choice are left in storage as they were, not replaced by the default
    // shown.
    EXPECT_EQ((*this)("pref quality"), "ok int 7");
    EXPECT_EQ((*this)("pref sound"), "ok int 7");
}

} // namespace
