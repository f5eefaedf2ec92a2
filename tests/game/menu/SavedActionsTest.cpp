// The player actions that write several keys, on a store file killed at each
// of its writes: the daily claim and the daily rewards' debug reset, a
// purchase, the level end, the first-run grant and a level choice. Reopened,
// the file holds all of the action or none of it, never coins without what
// they paid for or the other way round.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/DailyRewards/Scripts/DailyRewardsInterface.h"
#include "MenuFixture.h"
#include "game/Script/Dino3Selection.h"
#include "game/Script/LevelSelection_dino.h"
#include "engine/PreferenceStore.h"

namespace saved_actions_test {

using menutest::MenuFixture;

// A fresh directory for one store file, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rampage-actions-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The listed keys as the file holds them: "int V", "text V" or absent.
using Dump = std::map<std::string, std::optional<std::string>>;

Dump Read(const std::filesystem::path& file, const std::vector<std::string>& keys) {
    engine::PreferenceStore store;
    EXPECT_TRUE(store.Open(file));
    Dump out;
    for (const std::string& key : keys) {
        switch (store.KindOf(key)) {
        case engine::PreferenceStore::Kind::Int: out[key] = "int " + std::to_string(store.GetInt(key)); break;
        case engine::PreferenceStore::Kind::Text: out[key] = "text " + store.GetString(key); break;
        case engine::PreferenceStore::Kind::Absent: out[key] = std::nullopt; break;
        }
    }
    return out;
}

std::string Show(const Dump& d) {
    std::string out;
    for (const auto& [key, value] : d) out += key + "=" + value.value_or("absent") + " ";
    return out;
}

class SavedActionsTest : public MenuFixture {
public:
    // For the steps of the actions' table.
    using MenuFixture::Eng;
    using MenuFixture::Frames;
    using MenuFixture::LoadMenu;
    using MenuFixture::OpenAnimalSelection;
    using MenuFixture::Store;
    using MenuFixture::Wiring;
    template <class C>
    C* Find() const { return MenuFixture::Find<C>(); }
    DailyRewardsInterface* Panel() { return Find<DailyRewardsInterface>(); }

protected:
    struct Action {
        const char* name;
        std::vector<std::string> keys;                  // every key the action writes
        std::function<void(SavedActionsTest&)> arrange;  // the saved state and scene before it
        std::function<void(SavedActionsTest&)> act;      // the action itself
    };

    // On a fresh store file: arrange, then run the action with the store
    // dying after `kill` more writes (none: it lives). The listed keys as
    // saved before and after, and whether the store died during the action.
    struct Run {
        Dump before, after;
        bool died;
    };
    Run RunOnce(const Action& a, std::optional<int> kill) {
        TempDir dir;
        const std::filesystem::path file = dir.path() / engine::PreferenceStore::kFileName;
        EXPECT_TRUE(Store().Open(file));
        ResetStatics();
        a.arrange(*this);
        Run run;
        run.before = Read(file, a.keys);
        if (kill) Store().SimulateCrashAfterWrites(*kill);
        a.act(*this);
        run.died = !Store().IsOpen();
        run.after = Read(file, a.keys);
        Store().Open(engine::PreferenceStore::kInMemory);
        return run;
    }
};

TEST_F(SavedActionsTest, AnActionKilledAtAnyOfItsWritesIsSavedWholeOrNotAtAll) {
    const std::vector<Action> actions = {
        {"daily claim",
         {"Earning", "MY_REWARD_KEY", "LastReward", "LastRewardTime", "DebugTime"},
         [](SavedActionsTest& t) {
             t.Store().SetInt("Earning", 700);
             t.Store().SetInt("MY_REWARD_KEY", 300);
             // The rewards outlive the menu: a resume sets their clock to the
             // same time in every run.
             t.Eng().SetClock(*engine::DateTime::Parse("2026-12-23T10:00:00+01:00"));
             t.Eng().SetPaused(true);
             t.Eng().SetPaused(false);
             t.LoadMenu();
             Tap(t.Wiring("DailyRewards"));
         },
         [](SavedActionsTest& t) { Tap(t.Panel()->buttonClaim); }},
        {"debug reset of the daily rewards",
         {"LastReward", "LastRewardTime", "DebugTime"},
         [](SavedActionsTest& t) {
             t.Store().SetInt("LastReward", 3);
             t.Store().SetString("LastRewardTime", "2026-12-22T09:00:00.0000000+01:00");
             t.Store().SetInt("DebugTime", 5);
             t.LoadMenu();
         },
         [](SavedActionsTest& t) { t.Panel()->dailyRewards->Reset(); }},
        {"purchase",
         {"Earning", "dino3Unlock1"},
         [](SavedActionsTest& t) {
             t.LoadMenu();
             t.OpenAnimalSelection();
             Tap(t.Wiring("Family", "Gorilla"));
             Tap(Dino3Selection::Instance->RightButton);
             t.Store().SetInt("Earning", Dino3Selection::Instance->Price[1] + 40);
         },
         [](SavedActionsTest& t) {
             Tap(Dino3Selection::Instance->BuyButton);
             t.Frames(1);
         }},
        {"level end",
         {"Earning", "dino3Level_2", "UnlocLeveldino3_2"},
         [](SavedActionsTest& t) {
             game::FamilyFlag(game::Family::Gorilla) = 1;
             t.Store().SetInt("dino3Rural", 1);
             t.Store().SetInt("dino3Level_2", 3);
             t.Store().SetInt("UnlocLeveldino3_2", 4);
             t.Store().SetInt("Earning", 1000);
             GameController::GameOver = 1;
             GameController::PropsScore = 6;
         },
         [](SavedActionsTest& t) {
             ASSERT_TRUE(t.Eng().LoadNow("GameOver"));
             t.Frames(1);
         }},
        {"first-run grant",
         {"Earning", "First"},
         [](SavedActionsTest& t) {
             t.Store().SetInt("Earning", 100);
             t.LoadMenu();
         },
         [](SavedActionsTest& t) { t.OpenAnimalSelection(); }},
        {"level choice",
         {"dLevel_1", "dCity", "dRural"},
         [](SavedActionsTest& t) {
             t.Store().SetInt("dLevel_2", 4);
             t.Store().SetInt("dRural", 1);
             t.Store().SetInt("UnlocLeveld_1", 3);
             t.LoadMenu();
             t.Find<LevelSelection_dino>()->gameObject()->SetActive(true);
         },
         [](SavedActionsTest& t) { t.Find<LevelSelection_dino>()->LevelCounter_1(2); }},
    };

    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        const Run whole = RunOnce(a, std::nullopt);
        ASSERT_FALSE(whole.died);
        // The action changes every key it lists, so all and none tell apart.
        for (const std::string& key : a.keys) EXPECT_NE(whole.before.at(key), whole.after.at(key)) << key;

        int kills = 0;
        for (int kill = 0;; ++kill) {
            SCOPED_TRACE("killed after " + std::to_string(kill) + " writes");
            const Run run = RunOnce(a, kill);
            if (!run.died) {
                EXPECT_EQ(run.after, whole.after) << Show(run.after);
                break;
            }
            ++kills;
            EXPECT_TRUE(run.after == whole.before || run.after == whole.after)
                << "saved " << Show(run.after) << "\nnone is " << Show(whole.before) << "\nall is "
                << Show(whole.after);
            ASSERT_LT(kill, 50) << "the action never ends";
        }
        // Killed at each write and at the commit that saves them.
        EXPECT_GT(kills, static_cast<int>(a.keys.size()));
    }
}

} // namespace
