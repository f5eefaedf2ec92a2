// The drive front end's contract: the documented example, launch errors,
// value forms, addressing and bad input that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuDrive.h"
#include "e2e/LevelTestSupport.h"
#include "support/DriveProcess.h"

using testsupport::DriveProcess;
using testsupport::TempDir;

namespace drive_protocol_test {

// Each command goes to the same process, so a reply depends on what the earlier lines did. The
// first wait brings up the policy panel whose button the press needs, and the scene is read as
// MainMenu after the second wait. Swapping rows breaks the script.
TEST(DriveProtocol, AnswersTheDocumentedExampleExactly) {
    TempDir dir;
    DriveProcess drive({"--fresh", "--data-dir", dir.path()});
    const std::pair<const char*, const char*> script[] = {
        {"scene", "ok Splash"},
        {"wait 3.1", "ok"},
        {"active SplashMenu.PolicyPanel", "ok true"},
        {"press SplashMenu.Loadscene", "ok"},
        {"wait 3.1", "ok"},
        {"scene", "ok MainMenu"},
        {"pref Earning", "ok absent"},
    };
    for (const auto& [command, expected] : script) EXPECT_EQ(drive(command), expected) << command;
    EXPECT_EQ(drive.Finish(), 0);
}

// Each row starts a process of its own. A bad option has to end it with status 2 and one error
// line, whether the value is malformed, out of range or missing altogether.
TEST(DriveProtocol, BadLaunchOptionsExitWithOneErrorLine) {
    TempDir dir;
    // For --dt the rows cover text, zero, a positive value that is too small (1e-30), one that is
    // too large (11), a negative one and the non-finite ones. The two rows with a control byte are
    // there for the output checks in the loop below.
    const std::vector<std::vector<std::string>> cases = {
        {"--dt", "fast"},
        {"--dt", "0"},
        {"--dt", "1e-30"},
        {"--dt", "nan"},
        {"--dt", "inf"},
        {"--dt", "-0.5"},
        {"--dt", "11"},
        {"--dt", "1\n2"},
        {"--no-such\roption"},
        {"--seed", "-1"},
        {"--clock", "yesterday"},
        {"--set", "NoSuchClass.field=1"},
        {"--set", "SplashMenu.Loading"},
        {"--ads", "sometimes"},
        {"--review-error", "9"},
        {"--no-such-option"},
        {"--data-dir"},
    };
    for (const auto& args : cases) {
        std::string output;
        EXPECT_EQ(DriveProcess::RunOnce(args, &output), 2) << args[0];
        EXPECT_TRUE(output.starts_with("error ")) << output;
        // Exactly one newline may appear, the one ending the message, so the newline inside the
        // argument "1\n2" must not be echoed raw.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        const std::string line = output.substr(0, output.find('\n'));
        // The line is cut before its newline, so no byte below 0x20 may remain; a raw carriage
        // return from "--no-such\roption" would count as one. Taking the byte as unsigned char
        // keeps values from 0x80 up from turning negative and being counted where char is signed.
        EXPECT_EQ(std::count_if(line.begin(), line.end(), [](unsigned char c) { return c < 0x20; }), 0) << output;
    }
}

TEST(DriveProtocol, UnusableDataDirectoryExitsWithAClearMessage) {
    TempDir dir;
    const std::string file = dir.path() + "/not-a-directory";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // driver starts. No directory can be made beneath a regular file, which makes the path below
    // unusable whatever the permissions.
    std::ofstream(file) << "x";
    std::string output;
    EXPECT_EQ(DriveProcess::RunOnce({"--data-dir", file + "/saves"}, &output), 2);
    EXPECT_TRUE(output.starts_with("error cannot use data directory")) << output;
}

TEST(DriveProtocol, BadCommandsGetAnErrorAndChangeNothing) {
    TempDir dir;
    DriveProcess drive({"--fresh", "--data-dir", dir.path()});
    // A name can be valid and still fail in the present state: Instance is none on the splash, and
    // Loadscene, which the documented example presses after a wait, is refused here before any
    // frame has run.
    const std::pair<const char*, const char*> cases[] = {
        {"jump", "error unknown command jump"},
        {"get SplashMenu.Nothing", "error unknown SplashMenu.Nothing"},
        {"get Nobody.field", "error unknown Nobody.field"},
        {"get GameController.Instance.GameOver", "error none at GameController.Instance"},
        {"press Wiring.Back", "error no button Wiring.Back"},
        {"press SplashMenu.Loadscene", "error no button SplashMenu.Loadscene"},
        {"call SplashMenu.Fly", "error unknown SplashMenu.Fly"},
        {"frames many", "error frames needs a count of 0 or more"},
        {"wait -1", "error wait needs seconds of 0 or more"},
        {"timescale -2", "error timescale needs a value from 0 to 100"},
        {"setpref Earning int lots", "error setpref int needs a 32-bit integer"},
        {"get SplashMenu.PolicyPanel/7", "error index 7 out of range"},
        {"get Tag.Nothing", "error no object tagged Nothing"},
    };
    for (const auto& [command, expected] : cases) EXPECT_EQ(drive(command), expected) << command;
    // These four reads would show a rejected command that took effect after all: frames or wait
    // would move the time, setpref would create Earning, and timescale would change the 1.
    EXPECT_EQ(drive("scene"), "ok Splash");
    EXPECT_EQ(drive("time"), "ok 0 0");
    EXPECT_EQ(drive("pref Earning"), "ok absent");
    EXPECT_EQ(drive("timescale"), "ok 1");
}

// Counts past what a command may run, indexes and ids past what 64 bits hold
// (or past 32, which once wrapped to a small one), and control bytes in a
// line: each gets a clear one-line error, or its reply with the bytes
// escaped, and runs nothing.
TEST(DriveProtocol, NumbersAndBytesAtTheEdgesGetClearRepliesAndRunNothing) {
    using namespace std::string_literals;
    TempDir dir;
    DriveProcess drive(testsupport::FreshRunWithoutAdsArgs(dir));
    // A fatal assertion inside a helper returns only from that helper, so the wrapper is needed to
    // stop this test as well. The rows below need the menu, since they address MenuManager.
    ASSERT_NO_FATAL_FAILURE(menue2e::ToMenu(drive));
    // Taken once the menu is reached and compared again at the end, so that a single frame run by
    // any row would show.
    const std::string time = drive("time");
    const std::string tooLong = "error wait too long: at most 10000000 frames";
    const std::string tooMany = "error too many frames: at most 10000000";
    const std::string badSeconds = "error wait needs seconds of 0 or more";
    // The pairs hold std::string because a const char* would end at the NUL bytes in two of the
    // rows. 4294967296 is 2^32, which cut to 32 bits gives 0, a valid first index, so a wrapped
    // number would look like success. The row that sets note must stay ahead of the one that reads
    // it.
    const std::pair<std::string, std::string> cases[] = {
        {"wait 1e18", tooLong},
        {"wait 1e308", tooLong},
        {"wait 9.3e16", tooLong},
        {"wait 1e400", tooLong},
        {"wait nan", badSeconds},
        {"wait inf", badSeconds},
        {"wait -inf", badSeconds},
        {"wait -1e400", badSeconds},
        {"frames 10000001", tooMany},
        {"frames 99999999999999999999", tooMany},
        {"frames -1", "error frames needs a count of 0 or more"},
        {"net 1e300", "error net waits at most 3600 seconds"},
        {"get MenuManager#4294967296.MainMenu", "error no instance MenuManager#4294967296"},
        {"get MenuManager#18446744073709551616.MainMenu", "error no instance MenuManager#18446744073709551616"},
        {"active MenuManager#4294967296", "error no instance MenuManager#4294967296"},
        {"call MenuManager#4294967296.Quit", "error no instance MenuManager#4294967296"},
        {"get MenuManager.MainMenu/4294967296", "error index 4294967296 out of range"},
        {"get MenuManager.MainMenu/18446744073709551616", "error index 18446744073709551616 out of range"},
        {"get CrossPromotion.image_url[18446744073709551616]", "error index 18446744073709551616 out of range"},
        {"get @18446744073709551616", "error id 18446744073709551616 out of range"},
        {"get Tag.Nothing#18446744073709551616", "error no object tagged Nothing#18446744073709551616"},
        {"get Menu\x1b[2JManager.MainMenu", "error unknown Menu\\x1b[2JManager.MainMenu"},
        {"jump\rok", "error unknown command jump\\x0dok"},
        {"jump\x7f\t", "error unknown command jump\\x7f\\x09"},
        {"scene\0"s, "error line holds a NUL byte"},
        {"setpref Earn\0ing int 5"s, "error line holds a NUL byte"},
        {"scene\r", "ok MainMenu"},
        {"setpref note text a\x1b" "b\\\\c", "ok"},
        {"pref note", "ok text a\\x1b" "b\\\\c"},
    };
    for (const auto& [command, expected] : cases) EXPECT_EQ(drive(command), expected) << command;
    // Item lines too: the link that the game refuses to open is logged as given.
    drive("log");
    // The literal is split because "\x1bb" would be read as one longer hex escape. The call itself
    // answers ok; the refusal shows only in the log, which was read just before so that earlier
    // entries do not count here.
    ASSERT_EQ(drive("call MenuManager.Refrence a\x1b" "b"), "ok");
    const auto log = drive.Send("log");
    ASSERT_EQ(log.items.size(), 1u);
    EXPECT_TRUE(log.items[0].starts_with("error ") && log.items[0].ends_with(": a\\x1b" "b")) << log.items[0];
    EXPECT_EQ(drive("time"), time);
    EXPECT_EQ(drive("scene"), "ok MainMenu");
    EXPECT_EQ(drive("active MenuManager.MainMenu"), "ok true");
    // Checks the key that would have been written had the setpref line been cut at its NUL byte.
    EXPECT_EQ(drive("pref Earn"), "ok absent");
}

TEST(DriveProtocol, ReadsValuesThroughPathsAndIds) {
    TempDir dir;
    DriveProcess drive({"--fresh", "--data-dir", dir.path()});
    EXPECT_EQ(drive("get SplashMenu.Loading"), "ok object Loading");
    // GameOver can be read although GameController.Instance is none, whereas SplashMenu.Loading,
    // at the end of this test, fails once no SplashMenu is left.
    EXPECT_EQ(drive("get GameController.GameOver"), "ok 0");
    EXPECT_EQ(drive("get DinoSelection.dinoselect"), "ok 0");
    EXPECT_EQ(drive("get GameController.Instance"), "ok none");
    EXPECT_EQ(drive("get SplashMenu.PolicyPanel/0.Label.text"),
              "ok We use your data to show ads and improve the game. Read our privacy policy to learn more.");
    EXPECT_EQ(drive("count SplashMenu"), "ok 1");
    EXPECT_EQ(drive("count SplashMenu#0"), "error unknown SplashMenu#0");
    // The reply is "ok " followed by the id, so dropping three characters leaves the bare number
    // for the @ form.
    const std::string id = drive("id SplashMenu.Loading").substr(3);
    EXPECT_EQ(drive("get @" + id + ".Image.fillAmount"), "ok 1");
    EXPECT_EQ(drive("exists @" + id), "ok true");
    drive("wait 3.1");
    drive("press SplashMenu.Loadscene");
    drive("wait 3.1");
    // An id outlives its object: after the scene change, exists answers false instead of giving an
    // error.
    EXPECT_EQ(drive("exists @" + id), "ok false");
    EXPECT_EQ(drive("get SplashMenu.Loading"), "error no instance of SplashMenu");
}

TEST(DriveProtocol, TimeScaleStopsScaledTimeAndTheSplashWaits) {
    TempDir dir;
    DriveProcess drive({"--fresh", "--data-dir", dir.path(), "--dt", "0.5"});
    drive("frames 2");
    // The reply gives scaled time, then unscaled time. Two frames of 0.5 make 1 in both.
    EXPECT_EQ(drive("time"), "ok 1 1");
    EXPECT_EQ(drive("timescale 0"), "ok");
    drive("wait 10");
    // The wait counts unscaled time, otherwise it could not end at scale 0. Ten seconds take the
    // second number from 1 to 11 while the first stays at 1, so the panel is still hidden.
    EXPECT_EQ(drive("time"), "ok 1 11");
    EXPECT_EQ(drive("active SplashMenu.PolicyPanel"), "ok false");
    drive("timescale 1");
    // Scaled time goes from 1 to 3.5, which is enough for the panel to appear; the 11 unscaled
    // seconds before did not count towards it.
    drive("wait 2.5");
    EXPECT_EQ(drive("active SplashMenu.PolicyPanel"), "ok true");
}

TEST(DriveProtocol, PreferencesSurviveARestartAndFreshEmptiesThem) {
    TempDir dir;
    {
        DriveProcess drive({"--fresh", "--data-dir", dir.path()});
        EXPECT_EQ(drive("setpref Earning int 1500"), "ok");
        EXPECT_EQ(drive("setpref LastRewardTime text 2026-12-23T10:00:00.0000000+01:00"), "ok");
        // The command carries a backslash and an n, not a real newline, which would end the
        // command line. The reply uses the same escaped form.
        EXPECT_EQ(drive("setpref note text two\\nlines"), "ok");
        // The first process has to finish before the next one opens the same directory, so that
        // the values read there come from disk.
        EXPECT_EQ(drive.Finish(), 0);
    }
    {
        DriveProcess drive({"--data-dir", dir.path()});
        EXPECT_EQ(drive("pref Earning"), "ok int 1500");
        EXPECT_EQ(drive("pref LastRewardTime"), "ok text 2026-12-23T10:00:00.0000000+01:00");
        EXPECT_EQ(drive("pref note"), "ok text two\\nlines");
        EXPECT_EQ(drive("delpref Earning"), "ok");
        EXPECT_EQ(drive("pref Earning"), "ok absent");
        EXPECT_EQ(drive("pref earning"), "ok absent");
    }
    {
        // LastRewardTime was never deleted, so its absence here is the work of --fresh.
        DriveProcess drive({"--fresh", "--data-dir", dir.path()});
        EXPECT_EQ(drive("pref LastRewardTime"), "ok absent");
    }
}

TEST(DriveProtocol, GarbageStoreStartsEmptyWithOneErrorLine) {
    TempDir dir;
    {
        std::ofstream garbage(dir.path() + "/prefs.sqlite3", std::ios::binary);
        // 7919 is odd, so its multiples modulo 256 run through all 256 byte values, 16 times over
        // in 4096 bytes: 0x00, 0xef, 0xde and so on. The content is the same on each run and does
        // not begin with the SQLite header.
        for (int k = 0; k < 4096; ++k) garbage.put(static_cast<char>((k * 7919) & 0xff));
    }
    DriveProcess drive({"--data-dir", dir.path()});
    const auto log = drive.Send("log");
    // This must be fatal, because the next line reads items[0].
    ASSERT_EQ(log.status, "ok 1");
    EXPECT_TRUE(log.items[0].starts_with("error store: ")) << log.items[0];
    EXPECT_EQ(drive("scene"), "ok Splash");
    EXPECT_EQ(drive("pref Earning"), "ok absent");
    // The store must also be usable after the bad file, not merely look empty.
    EXPECT_EQ(drive("setpref Earning int 5"), "ok");
    EXPECT_EQ(drive("pref Earning"), "ok int 5");
}

TEST(DriveProtocol, QuitEndsTheDriverWithStatusZero) {
    TempDir dir;
    DriveProcess drive({"--fresh", "--data-dir", dir.path()});
    // One send carries three lines. A reply to the comment or to the empty line would arrive first
    // and be taken for the answer to scene.
    EXPECT_EQ(drive("# a comment gets no reply\n\nscene"), "ok Splash") << "the comment and the empty line get no reply";
    EXPECT_EQ(drive("quit"), "ok");
    EXPECT_EQ(drive.Finish(), 0);
}

// `sequences` lists the timed sequences that are live now, as Owner.name:
// the menu's ad warm-up until its last step, the level's completion once the
// objectives are met.
TEST(DriveProtocol, SequencesListsTheLiveTimedSequencesByOwnerAndName) {
    TempDir menuDir;
    DriveProcess menu(menue2e::Launch(menuDir.path()));
    EXPECT_EQ(menu("sequences"), "ok 0") << "no frame has run";
    ASSERT_NO_FATAL_FAILURE(menue2e::ToMenu(menu));
    // Send is used where the listed items matter as well as the status.
    const testsupport::DriveReply warmUp = menu.Send("sequences");
    EXPECT_EQ(warmUp.items, std::vector<std::string>{"MenuManager.DelayAds"});
    EXPECT_EQ(warmUp.status, "ok 1");
    // Long enough for DelayAds to reach its last step and leave the list.
    menu("wait 10.1");
    EXPECT_EQ(menu("sequences"), "ok 0") << "an ended sequence is not listed";

    TempDir levelDir;
    DriveProcess level({"--fresh", "--data-dir", levelDir.path()});
    ASSERT_NO_FATAL_FAILURE(leveltest::EnterLevel(level, "Dino", "City", 0));
    level("setpref dCity int 0");  // no mode chosen: nothing to do, the level completes
    // The changed mode key takes effect when the level is loaded again. The completion sequence is
    // not listed until a frame has run and found nothing left to do, which sets GameOver to 1.
    leveltest::Restart(level);
    EXPECT_FALSE(menue2e::Lists(level.Send("sequences"), "GameController.DelayComplete"));
    level("frames 1");
    ASSERT_EQ(level("get GameController.GameOver"), "ok 1");
    EXPECT_TRUE(menue2e::Lists(level.Send("sequences"), "GameController.DelayComplete"));
}

} // namespace
