// A windowed session with real input (taps and keys through SDL's event queue
// in a virtual X display, the bot on the stick) recorded with --record, then
// replayed headless and in the window, three times each: every replay ends
// with the same digest.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace replay_window_test {

namespace fs = std::filesystem;

class ReplayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("rampage-replay-window-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }

    // Runs the game with `args`; the exit status, and what it printed in *out.
    int Run(const std::string& args, bool window, std::string* out) {
        const fs::path log = m_dir / "out.log";
        const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + (window ? std::string(RAMPAGE_XVFB_RUN) + " -a -s '-screen 0 1280x800x24' " : "") +
                                    RAMPAGE_BINARY + " " + args + " >" + log.string() + " 2>" + (m_dir / "err.log").string();
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        *out = std::string(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string LastLine(const std::string& text) {
        const auto end = text.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        const auto start = text.rfind('\n', end);
        return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    }

    fs::path m_dir;
};

TEST_F(ReplayWindow, ASessionWithRealInputReplaysToOneDigestOnBothFrontEnds) {
    struct Session {
        const char* name;
        std::string args;
        std::vector<const char*> inFile;  // lines the recording must hold
    };
    const Session sessions[] = {
        // The splash's Play button by a tap, the app-open ad closed by Enter,
        // the menu's buttons by Tab and Space.
        {"menu", "--tap 0.5,0.62@3.5 --key enter@4.5 --key tab@5 --key space@5.3 --key escape@6 --after 7.5",
         {"\nt ", "\nd ads finish\n"}},
        // A level played by the bot on the stick, with taps and Space for the
        // attack control and Esc for the pause button.
        {"level", "--level Dino City 0 --autoplay --tap 0.9,0.85@2 --key space@3 --key escape@5 --key escape@5.5 --after 7",
         {"\nstart level 1 1 0 0\n", "\na Horizontal ", "\nt "}},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.name);
        const fs::path file = m_dir / (std::string(s.name) + ".replay");
        std::string out;
        ASSERT_EQ(Run("play --data-dir " + (m_dir / "data").string() + " --fresh --promo-url '' --size 960x540 --record " +
                          file.string() + " " + s.args,
                      true, &out),
                  0)
            << out;
        std::ifstream in(file);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_TRUE(text.starts_with("rampage-replay 1\nfront play\n")) << text.substr(0, 200);
        for (const char* line : s.inFile) EXPECT_NE(text.find(line), std::string::npos) << "no " << line;

        std::vector<std::string> digests;
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(Run("replay " + file.string(), false, &out), 0) << out;
            digests.push_back(LastLine(out));
        }
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(Run("replay " + file.string() + " --window --speed 8", true, &out), 0) << out;
            digests.push_back(LastLine(out));
        }
        ASSERT_TRUE(digests[0].starts_with("digest ")) << digests[0];
        for (std::size_t k = 1; k < digests.size(); ++k) EXPECT_EQ(digests[k], digests[0]) << (k < 3 ? "headless" : "window") << " replay " << k % 3;
    }
}

TEST_F(ReplayWindow, TheSettingRecordsEverySessionAndKeepsTheLastFew) {
    const fs::path data = m_dir / "data";
    std::string out;
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(Run("play --data-dir " + data.string() + " --promo-url '' --size 480x270 --after 1.5 --tap 0.5,0.62@1", true, &out), 0);
        ::setenv("RAMPAGE_RECORD_SESSIONS", "2", 1);  // from the second on
    }
    ::unsetenv("RAMPAGE_RECORD_SESSIONS");
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(data / "replays")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 2u);
    for (const fs::path& file : kept) {
        EXPECT_EQ(Run("replay " + file.string(), false, &out), 0) << out;
        EXPECT_TRUE(LastLine(out).starts_with("digest ")) << out;
    }
}

} // namespace replay_window_test
