// A session recorded through the drive front end and replayed headless ends
// in the state the recorded session ended in: the digest of the live session
// at the end of the recording is the replay's digest. A file that the game no
// longer follows stops with the frame where it parted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "session/drive/DriveOptions.h"
#include "session/drive/Driver.h"
#include "session/replay/ReplayCommand.h"
#include "session/replay/ReplayRecorder.h"
#include "session/replay/SceneDigest.h"
#include "engine/PreferenceStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPictures.h"

namespace sessiontest {
namespace replay_round_trip_test {

namespace fs = std::filesystem;

// Record plays a script in a live session and writes session.replay; Replay and ReplayDigest play
// that file headless, and the tests compare the last digest line of both. The directory is named
// by process id and test name, so tests that run side by side do not share files.
class ReplayRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("rampage-replay-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be used again, so a run that was killed may have left this directory
        // behind.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Plays `script` through drive with `args`, recording; the live session's digest at the end.
    std::string Record(const std::vector<std::string>& script, std::vector<std::string> args = {}) {
        // These are added to every recording made here, --fresh included, so a test that has to
        // start from an existing store sets up its session itself.
        args.insert(args.end(), {"--data-dir", (m_dir / "data").string(), "--fresh"});
        drive::DriveOptions options;
        std::string error;
        EXPECT_TRUE(drive::ParseDriveOptions(args, options, error)) << error;
        replay::ReplayRecorder recorder;
        // The recorder is opened and given the launch options before Start, so that it covers the
        // session from its launch. It is attached to the driver before the first command, or that
        // command would be absent from the file.
        EXPECT_TRUE(recorder.Open(file(), &error)) << error;
        recorder.PrepareLaunch(options.session, "drive");
        auto session = app::GameSession::Start(options.session, &error);
        EXPECT_TRUE(session) << error;
        // ASSERT macros return void and cannot be used in a function that returns a string, so a
        // failed start is caught by hand before the session is dereferenced.
        if (!session) return {};
        drive::Driver driver(*session, options);
        driver.SetRecorder(&recorder);
        for (const std::string& line : script) {
            bool quit = false;
            const drive::Reply reply = driver.Execute(line, &quit);
            // Only the start is compared, as a reply may carry more after ok. A line that fails is
            // reported, but the script goes on.
            EXPECT_TRUE(reply.status.starts_with("ok")) << line << ": " << reply.status;
        }
        recorder.Finish();
        // The last line is the digest, the same one that ReplayDigest takes from a replay's
        // output.
        return replay::SceneDigest::Lines(*session, true).back();
    }

    // `rampage replay FILE --full`: the exit status, and every line it printed.
    int Replay(std::vector<std::string>& lines, std::vector<std::string> extra = {}) {
        // Seed, clock, service options and saved state are not passed again, so the replay has to
        // take them from the file.
        std::vector<std::string> args{file().string(), "--full"};
        args.insert(args.end(), extra.begin(), extra.end());
        replay::ReplayOptions options;
        std::string error;
        EXPECT_TRUE(replay::ReplayOptions::Parse(args, options, error)) << error;
        std::ostringstream out;
        const int status = replay::ReplayCommand::RunHeadless(options, out);
        lines.clear();
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return status;
    }

    // When a replay fails, its last line is the error, which is why the message below prints that
    // line.
    std::string ReplayDigest() {
        std::vector<std::string> lines;
        EXPECT_EQ(Replay(lines), 0) << (lines.empty() ? "" : lines.back());
        return lines.empty() ? "" : lines.back();
    }

    fs::path file() const { return m_dir / "session.replay"; }

    std::string Text() const {
        std::ifstream in(file());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the first occurrence only. The ASSERT leaves just this function, so when the text
    // is not found the file stays unchanged and the caller goes on.
    void Rewrite(const std::string& from, const std::string& to) {
        std::string text = Text();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the next replay reads it.
        std::ofstream(file(), std::ios::trunc) << text;
    }

    fs::path m_dir;
};

// Into level 0 of the Dino city levels as a player gets there.
const std::vector<std::string> kIntoLevel = {
    "wait 3.1", "press SplashMenu.Loadscene", "wait 3.1", "ads close", "press MenuManager.PlayButt_", "wait 3.1",
    "press Wiring.Family Dino", "press DinoSelection.SelectButton_", "press LevelSelection_dino.LevelCounter_1 0", "wait 3"};

TEST_F(ReplayRoundTrip, TheBotsLevelEndsAsRecorded) {
    std::vector<std::string> script = kIntoLevel;
    script.insert(script.end(), {"autoplay on", "wait 8", "autoplay off", "axis Vertical 1", "wait 0.5", "attack", "press AttackControl.Attack", "wait 1"});
    const std::string recorded = Record(script, {"--seed", "5", "--clock", "2026-12-23T10:00:00+01:00"});
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(ReplayDigest(), recorded);
    EXPECT_EQ(ReplayDigest(), recorded) << "a second replay of the same file";
    const std::string text = Text();
    // The newlines on both sides make the search match a whole line. For bt only the start is
    // searched, because an object id follows it.
    EXPECT_NE(text.find("\nbot on\n"), std::string::npos);
    EXPECT_NE(text.find("\nbt "), std::string::npos) << "the bot's taps are in the file";
    EXPECT_NE(text.find("\nd attack\n"), std::string::npos);
    EXPECT_NE(text.find("\na Vertical 1\n"), std::string::npos);
}

TEST_F(ReplayRoundTrip, SavedStateClockAndServicesComeFromTheFile) {
    // A store that held coins before the run, a clock jump, a pause, and an
    // ad service so slow that the splash's app-open ad never comes.
    const std::string recorded = Record({"setpref Earning int 900", "setpref Name text a b\\nc", "wait 3.1",
                                         "press SplashMenu.Loadscene", "clock 2027-01-02T09:00:00+01:00", "wait 3.1",
                                         "press Wiring.DailyRewards", "wait 1", "pause", "wait 1", "resume",
                                         "wait 1"},
                                        {"--ads-latency", "4", "--consent-status", "3", "--clock", "2026-12-23T10:00:00+01:00"});
    EXPECT_EQ(ReplayDigest(), recorded);
    std::vector<std::string> lines;
    // The status is not checked here: ReplayDigest has just played the same file and checked it.
    Replay(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "pref int Earning 900"), lines.end());
}

TEST_F(ReplayRoundTrip, AStoreFromAnEarlierRunIsReadAtLaunch) {
    // An earlier run left coins and a consent answer; the recorded run starts
    // from them, and so does its replay, though it runs in a scratch directory.
    // NOTE: written straight to the files: a second game session in one
    // process finds the first one's published instances (AdsManager) again.
    fs::create_directories(m_dir / "data");
    {
        // The store lives only in this block, so it is gone before the session opens the same
        // file.
        engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(m_dir / "data" / engine::PreferenceStore::kFileName));
        store.SetInt("Earning", 4321);
        store.SetInt("First", 1);
        store.SetString("Player name", "Ann\nB");
    }
    std::ofstream(m_dir / "data" / "consent.json") << "{\"status\":3}\n";
    // There is no --fresh here, unlike in Record, so that the files written above are used. The
    // stored consent status is 3 and the service option is 2; as they differ, the "consent 3" line
    // expected below shows that the stored answer was recorded.
    std::vector<std::string> args{"--data-dir", (m_dir / "data").string(), "--clock", "2026-12-23T10:00:00+01:00",
                                  "--consent-status", "2"};
    std::string recorded;
    {
        drive::DriveOptions options;
        std::string error;
        ASSERT_TRUE(drive::ParseDriveOptions(args, options, error)) << error;
        replay::ReplayRecorder recorder;
        ASSERT_TRUE(recorder.Open(file(), &error)) << error;
        recorder.PrepareLaunch(options.session, "drive");
        auto session = app::GameSession::Start(options.session, &error);
        ASSERT_TRUE(session) << error;
        drive::Driver driver(*session, options);
        driver.SetRecorder(&recorder);
        bool quit = false;
        for (const char* line : {"wait 3.1", "press SplashMenu.Loadscene", "wait 3.1"})
            EXPECT_EQ(driver.Execute(line, &quit).status, "ok") << line;
        recorder.Finish();
        recorded = replay::SceneDigest::Lines(*session, true).back();
    }  // one session at a time: the game's published instances are static
    const std::string text = Text();
    EXPECT_NE(text.find("\npref int Earning 4321\n"), std::string::npos);
    // Spaces separate the fields of a line, so the one inside the key is written as \s. The
    // newline in the value is written as \n, which keeps the entry on one line.
    EXPECT_NE(text.find("\npref text Player\\sname Ann\\nB\n"), std::string::npos);
    EXPECT_NE(text.find("\nconsent 3\n"), std::string::npos);
    EXPECT_EQ(ReplayDigest(), recorded);
}

TEST_F(ReplayRoundTrip, HttpAnswersComeFromTheFileNotTheNetwork) {
    std::string recorded;
    {
        // The server lives only in this block. The picture's address is inside the list, so the
        // game cannot ask for the picture until the list has arrived: the list is request 1 and
        // the picture request 2.
        testsupport::LoopbackHttpServer server;
        const std::string list = R"({"allGames": [{"Name": "Bus", "GameLink": "com.studio.bus", "ImageURL": ")" +
                                 server.Url("/bus.png") + R"("}]})";
        server.Route("/games.json", testsupport::HttpRoute::Json(list));
        server.Route("/bus.png", testsupport::HttpRoute::Bytes(testsupport::Png(64, 32), "image/png"));
        recorded = Record({"wait 3.1", "press SplashMenu.Loadscene", "wait 3.1", "net", "wait 0.2", "net", "wait 0.5"},
                          {"--promo-url", server.Url("/games.json")});
        EXPECT_EQ(server.Hits("/bus.png"), 1);
    }
    EXPECT_NE(recorded.find("digest"), std::string::npos);
    // An h line starts with the request number, the success flag and the status. The list and the
    // picture are the two requests expected, so there must be no answer to a third.
    EXPECT_EQ(Text().find("\nh 3 "), std::string::npos);
    EXPECT_NE(Text().find("\nh 2 1 200 "), std::string::npos) << "the picture's response is in the file";
    // The server is gone: only the file can answer.
    std::vector<std::string> lines;
    ASSERT_EQ(Replay(lines), 0) << lines.back();
    EXPECT_EQ(lines.back(), recorded);
    bool picture = false;
    // The search stops before the port, and 64x32 is the size of the picture that the server was
    // given.
    for (const std::string& line : lines) picture = picture || line.find(" picture 64x32 http://127.0.0.1:") != std::string::npos;
    EXPECT_TRUE(picture) << "the downloaded picture shows in the digest";
}

TEST_F(ReplayRoundTrip, AFileTheGameNoLongerFollowsStopsWhereItParts) {
    std::vector<std::string> script = kIntoLevel;
    script.insert(script.end(), {"autoplay on", "wait 10"});
    Record(script);
    struct Tamper {
        const char* what;
        std::string from, to;
        const char* error;
    };
    const std::string original = Text();
    const auto firstBotTap = original.find("\nbt ");
    ASSERT_NE(firstBotTap, std::string::npos);
    // The piece runs from the newline before the line up to, but not including, the one that ends
    // it. The + 1 steps over the first newline; without it find would return the starting position
    // and the piece would be empty.
    const std::string botTap = original.substr(firstBotTap, original.find('\n', firstBotTap + 1) - firstBotTap);
    const auto firstServices = original.find("\ns ads ");
    ASSERT_NE(firstServices, std::string::npos);
    const std::string services = original.substr(firstServices, original.find('\n', firstServices + 1) - firstServices);
    // Frame 372 follows from the script: at 60 frames per second each "wait 3.1" lasts 186 frames,
    // and two of them come before PlayButt_ is pressed. A changed script or wait needs a new
    // number here. The added h line answers request 9, which the game has not made at that point.
    const Tamper cases[] = {
        {"a press the game refuses", "d press MenuManager.PlayButt_", "d press MenuManager.NoSuchButton", "frame 372: `press MenuManager.NoSuchButton` now answers error"},
        {"a tap on no button", botTap, "\nbt 1", "the bot's tap on object 1, which is not a live interactable button now"},
        {"services that show something else", services, services + " (changed)", "the services show \"ads "},
        {"a response to no request", "\nbot on\n", "\nbot on\nh 9 1 200 aA== - -\n", "the game made no HTTP request 9"},
    };
    for (const Tamper& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the untouched recording, so the changes do not pile up.
        std::ofstream(file(), std::ios::trunc) << original;
        Rewrite(c.from, c.to);
        std::vector<std::string> lines;
        // Status 1 means that the file was read but the game parted from it; a file that cannot be
        // played gives 2, as the tests below expect.
        EXPECT_EQ(Replay(lines), 1);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("error replay diverged at "), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(c.error), std::string::npos) << lines.back();
    }
}

TEST_F(ReplayRoundTrip, UntilStopsPartWay) {
    Record({"wait 3.1", "press SplashMenu.Loadscene", "wait 3.1"});
    std::vector<std::string> lines;
    // Two seconds at 60 frames per second are 120 frames. SplashMenu.Loadscene is pressed only
    // after 3.1 seconds, so the scene is still Splash.
    ASSERT_EQ(Replay(lines, {"--until", "2"}), 0);
    EXPECT_EQ(lines.front(), "replay frames 120 seconds 2.00");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "scene Splash"), lines.end());
}

TEST_F(ReplayRoundTrip, ARecordingCutShortPlaysWithPartial) {
    // The recorder writes as the frames go: this is the file a crash leaves.
    std::vector<std::string> script = kIntoLevel;
    script.insert(script.end(), {"autoplay on", "wait 5"});
    Record(script);
    std::string text = Text();
    // Cuts off the end line together with the newline before it; the next step then removes a
    // quarter of what is left.
    text.resize(text.find("\nend "));
    text.resize(text.size() * 3 / 4);  // mid-line, most likely
    std::ofstream(file(), std::ios::trunc) << text;
    std::vector<std::string> lines;
    EXPECT_EQ(Replay(lines), 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("truncated: no end line"), std::string::npos) << lines.back();
    ASSERT_EQ(Replay(lines, {"--partial"}), 0) << lines.back();
    // No digest was taken at the point of the cut, so there is nothing to compare with and only
    // the form of the first and last lines is checked.
    EXPECT_TRUE(lines.front().starts_with("replay frames ")) << lines.front();
    EXPECT_TRUE(lines.back().starts_with("digest ")) << lines.back();
}

TEST_F(ReplayRoundTrip, AnUnplayableFileSaysWhy) {
    std::ofstream(file()) << "rampage-replay 7\n";
    std::vector<std::string> lines;
    EXPECT_EQ(Replay(lines), 2);
    // A single line shows that the file was refused before any frame was played: there is no
    // "replay frames" summary and no digest.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "error " + file().string() + ": replay file of format version 7; this build reads version 1 only");
}

} // namespace replay_round_trip_test
} // namespace sessiontest
