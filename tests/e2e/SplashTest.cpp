// The splash through `rampage drive`: its two waits, the press before the
// policy panel shows, and the display settings it makes for the run.
#include <gtest/gtest.h>

#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;

namespace splash_test {

// Follows the splash by sending commands to a running game and comparing the text it answers. The
// loading view gives way to the policy panel, continuing brings the loading view back, and the
// main menu then replaces the splash. Checks sit close to either side of each three-second mark,
// so a wait that grows or shrinks slightly fails. Every test has its own process and directory.
class SplashTest : public ::testing::Test {
protected:
    // Declared before the process, which needs its path to start, and so destroyed after it.
    TempDir dir;
    DriveProcess drive{{"--fresh", "--data-dir", dir.path()}};
};

TEST_F(SplashTest, PolicyPanelShowsAndLoadingHidesThreeSecondsAfterStart) {
    EXPECT_EQ(drive("active SplashMenu.Loading"), "ok true");
    EXPECT_EQ(drive("active SplashMenu.PolicyPanel"), "ok false");
    drive("wait 2.9");
    EXPECT_EQ(drive("active SplashMenu.PolicyPanel"), "ok false");
    EXPECT_EQ(drive("active SplashMenu.Loading"), "ok true");
    drive("wait 0.2");
    EXPECT_EQ(drive("active SplashMenu.PolicyPanel"), "ok true");
    EXPECT_EQ(drive("active SplashMenu.Loading"), "ok false");
    EXPECT_EQ(drive("scene"), "ok Splash");
}

TEST_F(SplashTest, ContinueShowsLoadingAtOnceAndLoadsTheMenuThreeSecondsLater) {
    drive("wait 3.1");
    EXPECT_EQ(drive("press SplashMenu.Loadscene"), "ok");
    EXPECT_EQ(drive("active SplashMenu.Loading"), "ok true");
    // Counted from the press: 2.95 is just short and the further 0.05 makes exactly 3, though 3.1
    // had already passed before it.
    drive("wait 2.95");
    EXPECT_EQ(drive("scene"), "ok Splash");
    // The panel stays up under the loading view until the scene goes.
    EXPECT_EQ(drive("active SplashMenu.PolicyPanel"), "ok true");
    drive("wait 0.05");
    EXPECT_EQ(drive("scene"), "ok MainMenu");
    EXPECT_EQ(drive("count SplashMenu"), "ok 0");
}

TEST_F(SplashTest, ContinueBeforeThePolicyPanelStillLoadsTheMenuThreeSecondsLater) {
    drive("wait 1");
    // The continue button sits on the hidden panel, so no tap reaches it yet.
    EXPECT_EQ(drive("press SplashMenu.Loadscene"), "error no button SplashMenu.Loadscene");
    // Runs the operation directly, without a visible button. The load then comes at 1 + 3 = 4
    // seconds from the start, so it doesn't wait for the panel's own three seconds first.
    EXPECT_EQ(drive("call SplashMenu.Loadscene"), "ok");
    drive("wait 2.95");
    EXPECT_EQ(drive("scene"), "ok Splash");
    drive("wait 0.05");
    EXPECT_EQ(drive("scene"), "ok MainMenu");
}

TEST_F(SplashTest, KeepsTheScreenAwakeWithVSyncForTheWholeRun) {
    drive("frames 1");
    EXPECT_EQ(drive("platform"), "ok sleep=never vsync=1 quality=2");
    drive("wait 3.1");
    drive("press SplashMenu.Loadscene");
    drive("wait 3.1");
    ASSERT_EQ(drive("scene"), "ok MainMenu");
    EXPECT_EQ(drive("platform"), "ok sleep=never vsync=1 quality=2");
}

TEST_F(SplashTest, PrivacyButtonOpensItsLink) {
    drive("wait 3.1");
    const auto buttons = drive.Send("buttons");
    // Asserted because the items are indexed below.
    ASSERT_EQ(buttons.status, "ok 2");
    EXPECT_EQ(buttons.items[0], "SplashMenu.Loadscene");
    ASSERT_TRUE(buttons.items[1].starts_with("SplashMenu.Link https://"));
    EXPECT_EQ(drive("press " + buttons.items[1]), "ok");
    const auto opened = drive.Send("opened");
    ASSERT_EQ(opened.status, "ok 1");
    // The opened list holds the bare link, so the prefix is put back to match the button's listed
    // name.
    EXPECT_EQ("SplashMenu.Link " + opened.items[0], buttons.items[1]);
    // Reading the list empties it.
    EXPECT_EQ(drive("opened"), "ok 0");
}

} // namespace
