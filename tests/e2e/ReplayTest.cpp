// `rampage drive --record FILE` and `rampage replay FILE` as processes: a
// recording that a killed game left behind still plays with --partial, and a
// recording that cannot be made is a launch error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/DriveProcess.h"

namespace replay_test {

// `rampage replay ARGS`: its exit status, and what it printed in *out.
int Replay(const std::string& args, std::string* out) {
    out->clear();
    FILE* pipe = popen((std::string(RAMPAGE_BINARY) + " replay " + args + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out->append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Replay, AGameKilledWhileRecordingLeavesAFileThatPlaysWithPartial) {
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/crash.replay";
    {
        testsupport::DriveProcess drive(testsupport::FreshRunArgs(dir, {"--record", file}));
        drive("wait 3.1");
        ASSERT_EQ(drive("press SplashMenu.Loadscene"), "ok");
        drive("wait 12");
        ASSERT_EQ(drive("scene"), "ok MainMenu");
    }  // killed, as a crash leaves it: no end line
    std::string out;
    EXPECT_EQ(Replay(file, &out), 2);
    EXPECT_NE(out.find("truncated: no end line"), std::string::npos) << out;
    ASSERT_EQ(Replay(file + " --partial", &out), 0) << out;
    // The frames written before the kill reach the menu, which loaded 3 s after the press.
    EXPECT_NE(out.find("\nscene MainMenu\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\ndigest "), std::string::npos) << out;
}

TEST(Replay, ARecordingThatCannotBeMadeIsALaunchError) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/taken.replay");
    std::string out;
    EXPECT_EQ(testsupport::DriveProcess::RunOnce({"--record", dir.path() + "/taken.replay"}, &out), 2);
    EXPECT_EQ(out, "error cannot write the recording " + dir.path() + "/taken.replay: Is a directory\n");
    EXPECT_EQ(testsupport::DriveProcess::RunOnce({"--record"}, &out), 2);
    EXPECT_EQ(out, "error option --record needs a value\n");
}

} // namespace replay_test
