// How a level ends, through `rampage drive`: the completion sequence and a
// pause inside it, a catch, and a catch after the objectives were met.
#include <gtest/gtest.h>

#include "e2e/LevelTestSupport.h"

using leveltest::EnterLevel;
using testsupport::DriveProcess;
using testsupport::TempDir;

namespace level_end_test {

// Drives a freshly started game process through the ways a level ends and checks overlays, scene
// changes and the GameOver value at exact frame counts. Each test first brings the process into a
// level, then either completes it or teleports the player onto the catcher, and steps frames to
// watch the result. In GameOver, 1 stands for a completed level and 2 for a failed one. The
// temporary directory is declared before the process because the process takes its path while
// being constructed.
class LevelEndTest : public ::testing::Test {
protected:
    TempDir dir;
    DriveProcess drive{{"--fresh", "--data-dir", dir.path()}};

    // A Dino level with no mode chosen: complete on its first frame.
    void CompleteAtOnce() {
        EnterLevel(drive, "Dino", "City", 0);
        // The preference has to change after EnterLevel, whose menu steps choose City, and before
        // the restart, whose first frame runs the set-up again.
        drive("setpref dCity int 0");
        leveltest::Restart(drive);
        drive("frames 1");
        ASSERT_EQ(drive("get GameController.GameOver"), "ok 1");
    }

    void TeleportOntoCatcher() {
        ASSERT_EQ(leveltest::Teleport(drive, leveltest::ParsePoint(drive("pos Tag.Catcher"))), "ok");
    }
};

TEST_F(LevelEndTest, PausingTwoSecondsIntoTheCompletionDelaysTheLoadingOverlayByThePause) {
    CompleteAtOnce();
    drive("frames 120");
    ASSERT_EQ(drive("press GameController.Pausebutt"), "ok");
    EXPECT_EQ(drive("active GameController.ResumePanel"), "ok true");
    EXPECT_EQ(drive("timescale"), "ok 0");
    // Longer than the whole six-second sequence, so a delay that ignored the zero timescale would
    // already have shown the overlay.
    drive("wait 10");
    EXPECT_EQ(drive("active GameController.Loading"), "ok false");
    ASSERT_EQ(drive("press GameController.Resumebutt"), "ok");
    EXPECT_EQ(drive("active GameController.ResumePanel"), "ok false");
    // 120 frames before the pause and 59 after it make 179; the next one is the 180th, three
    // seconds at 60 frames a second.
    drive("frames 59");
    EXPECT_EQ(drive("active GameController.Loading"), "ok false");
    drive("frames 1");
    EXPECT_EQ(drive("active GameController.Loading"), "ok true");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
}

TEST_F(LevelEndTest, CatchFailsTheLevelAndLoadsTheLevelEndSixSecondsLater) {
    EnterLevel(drive, "Dino", "City", 2);
    drive("frames 1");
    ASSERT_EQ(drive("count Tag.Catcher"), "ok 1");
    TeleportOntoCatcher();
    drive("frames 1");
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 2");
    EXPECT_EQ(drive("active GameController.LevelFailed"), "ok true");
    EXPECT_EQ(drive("active GameController.joystick"), "ok false");
    const auto animator = drive.Send("anim GameController.DinoCurrentPlayer");
    ASSERT_FALSE(animator.items.empty());
    EXPECT_EQ(animator.items.back(), "enabled false");
    // Held at the catcher's hold point, and no stick moves it any more.
    const auto held = [&] {
        const leveltest::Point a = leveltest::ParsePoint(drive("pos player"));
        const leveltest::Point b = leveltest::ParsePoint(drive("pos AnimalAttck_Main.PickupObj"));
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
    };
    EXPECT_TRUE(held());
    // The replies are compared as text, so even a tiny drift in position fails the test.
    const std::string before = drive("pos player");
    drive("axis Vertical 1");
    drive("frames 30");
    EXPECT_EQ(drive("pos player"), before);
    EXPECT_TRUE(held());
    // The 30 frames above count too: 30 + 149 = 179, and the overlay comes on the 180th. Another
    // 180 frames bring the scene change, 360 in all.
    drive("frames 149");
    EXPECT_EQ(drive("active GameController.Loading"), "ok false");
    drive("frames 1");
    EXPECT_EQ(drive("active GameController.Loading"), "ok true");
    drive("frames 179");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
    drive("frames 1");
    EXPECT_EQ(drive("scene"), "ok GameOver");
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 2");
}

TEST_F(LevelEndTest, CatchAfterEveryCounterReachedZeroStillEndsAsCompleted) {
    EnterLevel(drive, "Dino", "City", 2);
    ASSERT_EQ(drive("autoplay on"), "ok");
    // Gives autoplay at most 120 * 30 = 3600 frames. Completion may be noticed up to 29 frames
    // late, well within the 360 before the scene changes.
    for (int k = 0; k < 120 && drive("get GameController.GameOver") != "ok 1"; ++k) drive("frames 30");
    ASSERT_EQ(drive("get GameController.GameOver"), "ok 1");
    ASSERT_EQ(drive("autoplay off"), "ok");
    ASSERT_EQ(drive("scene"), "ok GamePlay");
    TeleportOntoCatcher();
    drive("frames 1");
    EXPECT_EQ(drive("active GameController.LevelFailed"), "ok true");
    // The failure display appears, yet the value stays 1: a catch does not overwrite a completion.
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 1");
    for (int k = 0; k < 40 && drive("scene") == "ok GamePlay"; ++k) drive("frames 10");
    EXPECT_EQ(drive("scene"), "ok GameOver");
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 1");
}

} // namespace
