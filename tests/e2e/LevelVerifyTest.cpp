// `rampage verify-levels`: the bot plays every level headless and each one
// is completed; a chosen level plays alone; a bad option is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace level_verify_test {

// Runs `rampage verify-levels ARGS`; its output lines and exit status.
int Verify(const std::string& args, std::vector<std::string>& lines) {
    const std::string command = std::string(RAMPAGE_BINARY) + " verify-levels " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LevelVerifyTest, TheBotCompletesAllEightyLevels) {
    std::vector<std::string> lines;
    ASSERT_EQ(Verify("", lines), 0);
    ASSERT_EQ(lines.size(), 81u);
    for (std::size_t k = 0; k < 80; ++k) EXPECT_NE(lines[k].find(" completed "), std::string::npos) << lines[k];
    EXPECT_EQ(lines[0].rfind("Dino City 0 completed ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[79].rfind("Tiger Village 9 completed ", 0), 0u) << lines[79];
    EXPECT_EQ(lines[80].rfind("80 of 80 levels completed in ", 0), 0u) << lines[80];
}

TEST(LevelVerifyTest, OneChosenLevelPlaysAloneAndReportsItsTimeFramesAndScore) {
    std::vector<std::string> lines;
    ASSERT_EQ(Verify("--family Gorilla --mode Village --level 8", lines), 0);
    ASSERT_EQ(lines.size(), 2u);
    double seconds = 0;
    long long frames = 0;
    int score = 0;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "Gorilla Village 8 completed %lf s %lld frames score %d", &seconds, &frames, &score), 3)
        << lines[0];
    // At 60 frames a second, and the level's prey alone are worth more than 80 points.
    EXPECT_NEAR(seconds, static_cast<double>(frames) / 60.0, 0.02);
    EXPECT_GT(score, 80);
    EXPECT_EQ(lines[1].rfind("1 of 1 levels completed in ", 0), 0u) << lines[1];
}

TEST(LevelVerifyTest, BadOptionIsRefusedWithUsage) {
    for (const char* args : {"--level 10", "--family Cat", "--mode", "--speed 2"}) {
        std::vector<std::string> lines;
        EXPECT_EQ(Verify(args, lines), 2) << args;
        ASSERT_EQ(lines.size(), 1u) << args;
        EXPECT_EQ(lines[0].rfind("error usage: rampage verify-levels", 0), 0u) << args;
    }
}

} // namespace
