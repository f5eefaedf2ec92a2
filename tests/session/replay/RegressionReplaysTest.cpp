// The bot's recorded play of one level per family and mode (tests/replays,
// recorded by `./dev replays`) still ends where it ended: a change to the
// game's logic shows as a difference from the digest kept beside each file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "session/replay/ReplayCommand.h"

namespace sessiontest {
namespace regression_replays_test {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RegressionReplays, EachLevelEndsAsRecorded) {
    const fs::path dir = RAMPAGE_REPLAYS_DIR;
    std::istringstream levels(Read(dir / "levels"));
    int played = 0;
    for (std::string line; std::getline(levels, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::string name = line.substr(0, line.find(' '));
        SCOPED_TRACE(name + " (after a deliberate change: ./dev replays)");
        replay::ReplayOptions options;
        options.file = (dir / (name + ".replay")).string();
        std::ostringstream out;
        EXPECT_EQ(replay::ReplayCommand::RunHeadless(options, out), 0);
        EXPECT_EQ(out.str(), Read(dir / (name + ".digest")));
        ++played;
    }
    EXPECT_GT(played, 0) << "tests/replays/levels lists no level";
}

} // namespace regression_replays_test
} // namespace sessiontest
