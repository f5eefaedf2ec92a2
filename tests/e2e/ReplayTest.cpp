// `rampage drive --record FILE` and `rampage replay FILE` as processes: a
// recording that a killed game left behind still plays with --partial, and a
// recording that cannot be made is a launch error.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// Runs `rampage drive ARGS` on `commands`, and kills it once it has answered
// the last one, as a crash would end it.
void RunAndKill(const std::vector<std::string>& args, const std::string& commands, std::size_t replies) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv{const_cast<char*>(RAMPAGE_BINARY), const_cast<char*>("drive")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(RAMPAGE_BINARY, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    ASSERT_EQ(write(in[1], commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    // Standard input stays open: the driver waits for more, and is killed there.
    std::string seen;
    char c = 0;
    std::size_t lines = 0;
    while (lines < replies && read(out[0], &c, 1) == 1)
        if ((seen += c).back() == '\n') ++lines;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(in[1]);
    close(out[0]);
    EXPECT_TRUE(seen.ends_with("ok MainMenu\n")) << seen;
}

TEST(Replay, AGameKilledWhileRecordingLeavesAFileThatPlaysWithPartial) {
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/crash.replay";
    RunAndKill(testsupport::FreshRunArgs(dir, {"--record", file}), "wait 3.1\npress SplashMenu.Loadscene\nwait 30\nscene\n", 4);
    std::string out;
    EXPECT_EQ(Replay(file, &out), 2);
    EXPECT_NE(out.find("truncated: no end line"), std::string::npos) << out;
    ASSERT_EQ(Replay(file + " --partial", &out), 0) << out;
    // The frames written before the kill reach the menu, which loaded 3 s
    // after the press, and all but the last ten seconds (600 frames) of the
    // 1986 that ran are there.
    EXPECT_NE(out.find("\nscene MainMenu\n"), std::string::npos) << out;
    unsigned long frames = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "replay frames %lu", &frames), 1) << out;
    EXPECT_GE(frames, 1986u - 600u);
    EXPECT_LE(frames, 1986u);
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
