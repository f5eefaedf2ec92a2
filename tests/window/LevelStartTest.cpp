// `rampage play --level F M I` without the window: where the start keeps its
// saves, and which animal it may select in a player's saves.
#include "window/core/LevelStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/GameSession.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/GameController.h"
#include "engine/PreferenceStore.h"
#include "window/core/PlayOptions.h"

namespace level_start_test {

namespace fs = std::filesystem;

// Each test turns an argument list into options, opens a session on them, and may run a level for
// one frame. It then opens a second session on the same directory to read what was really saved.
// The constructor has to come before the first session, because the default data directory follows
// XDG_DATA_HOME. That variable and the family flags outlive a test, so the destructor puts them
// back.
class LevelStartTest : public ::testing::Test {
protected:
    // The player's own data directory is pointed into a scratch folder, so
    // that whatever a start does to it shows there.
    LevelStartTest() {
        std::string pattern = (fs::temp_directory_path() / "rampage-level-start-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a
        // writable string, and it is copied to m_root only once the folder exists.
        if (::mkdtemp(pattern.data())) m_root = pattern;
        // Copied into a string before setenv runs, which may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("XDG_DATA_HOME")) m_oldXdg = old;
        ::setenv("XDG_DATA_HOME", (m_root / "xdg").c_str(), 1);
    }
    ~LevelStartTest() override {
        for (const game::FamilyKeys& keys : game::SaveKeys::Families) game::FamilyFlag(keys.family) = 0;
        if (m_oldXdg)
            ::setenv("XDG_DATA_HOME", m_oldXdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(m_root, ec);
    }

    // Parsing comes first, since PrepareLevelStart works on the options it filled in. EXPECT is
    // used because ASSERT cannot return from a function with a result.
    static render::PlayOptions Options(const std::vector<std::string>& args) {
        render::PlayOptions options;
        std::string error;
        EXPECT_TRUE(render::ParsePlayOptions(args, options, error)) << error;
        render::PrepareLevelStart(options);
        return options;
    }
    // The result is null when the start fails, so callers assert on it before using it.
    static std::unique_ptr<app::GameSession> Session(const render::PlayOptions& options) {
        std::string error;
        auto session = app::GameSession::Start(options.shared.session, &error);
        EXPECT_TRUE(session) << error;
        return session;
    }
    // Starts the level and runs its set-up.
    static void StartLevel(app::GameSession& session, const render::PlayOptions& options) {
        ASSERT_TRUE(options.level);
        ASSERT_TRUE(render::StartLevel(session.engine(), *options.level));
        // GameController::Instance is only looked at after this frame, which runs the scene's
        // set-up.
        session.engine().RunFrames(1, 1.0f / 60.0f);
        ASSERT_NE(GameController::Instance.get(), nullptr);
    }

    fs::path m_root;
    // Empty when the variable was not set at all; the destructor then unsets it rather than
    // leaving it as an empty string.
    std::optional<std::string> m_oldXdg;
};

TEST_F(LevelStartTest, WithoutADataDirTheStartIsKeptInMemoryAndThePlayersSavesStayAsTheyWere) {
    const fs::path saves = app::GameSession::DefaultDataDir();
    // Stops the test before it writes anything if the default directory lies outside the scratch
    // folder.
    ASSERT_TRUE(saves.string().starts_with(m_root.string()));
    {
        render::PlayOptions player = Options({});
        auto session = Session(player);
        ASSERT_TRUE(session);
        ASSERT_EQ(session->dataDir(), saves);
        engine::PreferenceStore& store = session->engine().prefs();
        store.SetInt("Earning", 1234);
        // Differs from the 2 that the level below selects, so a selection leaking into these saves
        // would show.
        store.SetInt("Dino", 0);
        store.SetInt("dLevel_1", 2);
        store.SetInt("dCity", 1);
        store.SetInt("dRural", 0);
    }
    // Taken after the block above has closed the player's session. An unchanged time later shows
    // that the file was not even rewritten with equal values.
    const auto stamp = fs::last_write_time(saves / engine::PreferenceStore::kFileName);

    const render::PlayOptions options = Options({"--level", "Dino", "City", "5", "--fresh"});
    {
        auto session = Session(options);
        ASSERT_TRUE(session);
        EXPECT_TRUE(session->dataDir().empty());
        StartLevel(*session, options);
        EXPECT_EQ(GameController::Instance->DinoCityLv, 5);
        // Nobody's saves: any animal may be shown.
        EXPECT_EQ(session->engine().prefs().GetInt("Dino"), 2);
        EXPECT_EQ(GameController::Instance->DinoCurrentPlayer.get(), GameController::Instance->DinoPlayers.at(2).get());
    }

    EXPECT_EQ(fs::last_write_time(saves / engine::PreferenceStore::kFileName), stamp);
    // A new session on the same directory, so the values below come from the saved file and not
    // from a store still in memory.
    render::PlayOptions player = Options({});
    auto session = Session(player);
    ASSERT_TRUE(session);
    const engine::PreferenceStore& store = session->engine().prefs();
    EXPECT_EQ(store.GetInt("Earning"), 1234);
    EXPECT_EQ(store.GetInt("Dino"), 0);
    EXPECT_EQ(store.GetInt("dLevel_1"), 2);
    EXPECT_EQ(store.GetInt("dCity"), 1);
}

TEST_F(LevelStartTest, OnAPlayersSavesTheStartSelectsOnlyAnOwnedAnimal) {
    struct Case {
        const char* family;
        const char* mode;
        int index;
        int saved;                       // the selection saved before
        std::vector<const char*> owned;  // unlock keys at 1
        int selected;                    // the selection the level is played and saved with
    };
    // The order the rows pin down: the animal asked for if owned, else the saved one if owned,
    // else 0, which needs no key. In the third row the saved 2 has no key either, so the result is
    // 0.
    const Case cases[] = {
        {"Dino", "City", 5, 1, {"DinoUnlock1"}, 1},                 // asked for 2, not owned: the saved one
        {"Dino", "City", 5, 1, {"DinoUnlock1", "DinoUnlock2"}, 2},  // asked for 2, owned
        {"Dino", "Village", 4, 2, {}, 0},                           // neither owned: the first animal
        {"Dino", "City", 3, 2, {"DinoUnlock2"}, 0},                 // asked for the first, which every player has
        {"Bear", "City", 8, 0, {"dino4Unlock2"}, 2},                // owned through the Tiger's key they share
        {"Gorilla", "Village", 7, 0, {"dino4Unlock1"}, 0},          // the Bear's key is not the Gorilla's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.mode << " " << c.index);
        // The selection is part of the name because the first two rows share family, mode and
        // index: they get DinoCity51 and DinoCity52, and neither finds the other's saves.
        const fs::path dir = m_root / (std::string(c.family) + c.mode + std::to_string(c.index) + std::to_string(c.selected));
        const render::PlayOptions options = Options({"--data-dir", dir.string(), "--level", c.family, c.mode, std::to_string(c.index)});
        EXPECT_EQ(options.shared.session.dataDir, dir);
        // Family and mode count from 1 in the options and from 0 in these tables. With two modes,
        // m is 0 or 1 and 1 - m is the other one.
        const game::FamilyKeys& keys = game::SaveKeys::Of(static_cast<game::Family>(options.level->family - 1));
        const auto m = static_cast<std::size_t>(options.level->mode - 1);
        {
            auto session = Session(options);
            ASSERT_TRUE(session);
            engine::PreferenceStore& store = session->engine().prefs();
            // The saved selection and the unlock keys must be in the store before StartLevel,
            // which chooses the animal by them.
            store.SetInt(keys.selected, c.saved);
            for (const char* key : c.owned) store.SetInt(key, 1);
            StartLevel(*session, options);
            const GameController::Objects* players[] = {&GameController::Instance->DinoPlayers,
                                                        &GameController::Instance->Dino2Players,
                                                        &GameController::Instance->Dino3Players,
                                                        &GameController::Instance->Dino4Players};
            // Compares addresses: the object tagged Animal must be the very one at the selected
            // place in its family's list.
            EXPECT_EQ(engine::GameObject::FindWithTag("Animal"),
                      players[options.level->family - 1]->at(static_cast<std::size_t>(c.selected)).get());
        }
        // What stays saved: the level choice, and an owned animal.
        auto session = Session(Options({"--data-dir", dir.string()}));
        // The playing session ended with its block, so this one reads back what it left in the
        // directory.
        ASSERT_TRUE(session);
        const engine::PreferenceStore& store = session->engine().prefs();
        EXPECT_EQ(store.GetInt(keys.selected), c.selected);
        EXPECT_EQ(store.GetInt(keys.level[m]), c.index);
        EXPECT_EQ(store.GetInt(keys.modeFlag[m]), 1);
        // Only one mode may be flagged: for m = 0, flag 0 is 1 and flag 1 is 0.
        EXPECT_EQ(store.GetInt(keys.modeFlag[1 - m]), 0);
    }
}

TEST_F(LevelStartTest, APlayWithoutALevelUsesThePlayersSaves) {
    const render::PlayOptions options = Options({"--scene", "MainMenu"});
    // Without a level nothing switches the saves to memory; the default directory is still the
    // scratch one here.
    EXPECT_FALSE(options.shared.session.inMemory);
    auto session = Session(options);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->dataDir(), app::GameSession::DefaultDataDir());
}

} // namespace
