// The setting that records every windowed session: off unless set, and it
// keeps the newest sessions under the data directory, deleting older ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "session/GameSession.h"
#include "window/core/SessionRecordings.h"

namespace session_recordings_test {

namespace fs = std::filesystem;

// The environment belongs to the whole process, so the destructor clears the setting however a
// test ends, early returns included. It unsets the variable and doesn't put back a value that was
// there before.
struct SettingGuard {
    ~SettingGuard() { ::unsetenv(render::SessionRecordings::kSetting); }
};

TEST(SessionRecordings, TheSettingSaysHowManyAndIsOffByDefault) {
    SettingGuard guard;
    struct Case {
        const char* value;  // null: unset
        std::optional<std::size_t> kept;
    };
    // Text that isn't a number, zero and negative counts all mean off, the same as unset. Large
    // counts are capped rather than refused: 999 gives 50.
    const Case cases[] = {{nullptr, std::nullopt}, {"", std::nullopt}, {"0", std::nullopt}, {"three", std::nullopt},
                          {"-2", std::nullopt},    {"3", 3},           {"999", 50}};
    for (const Case& c : cases) {
        if (c.value) ::setenv(render::SessionRecordings::kSetting, c.value, 1);
        else ::unsetenv(render::SessionRecordings::kSetting);
        EXPECT_EQ(render::SessionRecordings::Kept(), c.kept) << (c.value ? c.value : "(unset)");
    }
    app::SessionOptions session;
    // With the setting off, asking for a recording path must leave the disk alone, so this
    // directory has to be absent beforehand and still absent afterwards.
    session.dataDir = fs::temp_directory_path() / "never-made";
    ::unsetenv(render::SessionRecordings::kSetting);
    EXPECT_TRUE(render::SessionRecordings::FromSetting(session).empty());
    EXPECT_FALSE(fs::exists(session.dataDir));
}

TEST(SessionRecordings, ANewSessionKeepsTheNewestOthersUnderTheDataDirectory) {
    SettingGuard guard;
    const fs::path dir = fs::temp_directory_path() / ("rampage-recordings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path folder = dir / render::SessionRecordings::kFolder;
    fs::create_directories(folder);
    // The stamps in the names rise in the order the files are written, so names[0] is the oldest
    // by either measure.
    const char* names[] = {"session-20261201-100000-1.replay", "session-20261202-100000-1.replay",
                           "session-20261203-100000-1.replay", "session-20261204-100000-1.replay"};
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the pruning runs.
    for (const char* n : names) std::ofstream(folder / n) << "x";
    std::ofstream(folder / "mine.replay") << "a player's own file";
    ::setenv(render::SessionRecordings::kSetting, "3", 1);
    app::SessionOptions session;
    session.dataDir = dir;
    const fs::path next = render::SessionRecordings::FromSetting(session);
    EXPECT_EQ(next.parent_path(), folder);
    EXPECT_TRUE(next.filename().string().starts_with("session-")) << next;
    // The new session counts towards the limit: 3 kept less 1 for it leaves room for 2 of the 4
    // old ones, so the 2 oldest go.
    EXPECT_FALSE(fs::exists(folder / names[0]));
    EXPECT_FALSE(fs::exists(folder / names[1]));
    EXPECT_TRUE(fs::exists(folder / names[2]));
    EXPECT_TRUE(fs::exists(folder / names[3]));
    EXPECT_TRUE(fs::exists(folder / "mine.replay")) << "only the setting's own files are deleted";
    fs::remove_all(dir);
}

} // namespace session_recordings_test
