/*
 * Plays a choice of levels with the bot and reports how each one ended. VerifyLevels reads the
 * options, starts one session on a temporary data directory and calls PlayLevel for each chosen
 * family, mode and level in turn. PlayLevel writes the choice into the preferences, loads the
 * level, then alternates a bot tick with an engine frame until the level is won, lost or out of
 * time. The levels share one engine and store, so each run sets up what it depends on again.
 */
#include "session/bot/LevelVerifier.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "session/GameSession.h"
#include "game/Script/AnimalAttack.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/GameController.h"
#include "session/bot/PlayerBot.h"
#include "engine/Prefs.h"

namespace bot {

namespace {

// Each frame advances the game by this fixed step however long it really takes, so the seconds of
// a run follow from its frames and not from the speed of the machine.
constexpr float kDt = 1.0f / 60.0f;
constexpr double kTimeLimit = 300.0;  // scaled seconds of play before a level counts as failed
constexpr double kEndLimit = 8.0;     // scaled seconds to wait for the level-end scene after a catch

// Indexed by the value of game::Mode, both when parsing and when printing, so the order has to
// match the enum.
const char* kModeNames[] = {"City", "Village"};

bool AllCountersZero(const GameController& c) {
    return c.MaleDeadnumber == 0 && c.SheepDeadnumber == 0 && c.RabbiDeadnumber == 0 && c.CowDeadnumber == 0 &&
           c.BusDeadnumber == 0 && c.BuildingDeadnumber == 0;
}

} // namespace

void ChooseLevel(game::Family family, game::Mode mode, int level, int animal) {
    // Goes through all the families, so that exactly one flag is 1 and the family of an earlier
    // level is switched off.
    for (const game::FamilyKeys& keys : game::SaveKeys::Families) game::FamilyFlag(keys.family) = keys.family == family ? 1 : 0;
    const game::FamilyKeys& keys = game::SaveKeys::Of(family);
    // The mode picks which level key is written. The level stored for the other mode stays as it
    // was.
    const auto m = static_cast<std::size_t>(mode);
    engine::Prefs::SetInt(keys.selected, animal);
    engine::Prefs::SetInt(keys.level[m], level);
    engine::Prefs::SetInt(keys.modeFlag[0], mode == game::Mode::City ? 1 : 0);
    engine::Prefs::SetInt(keys.modeFlag[1], mode == game::Mode::Village ? 1 : 0);
}

// Level 7, for example, is played with animal 1, and level 9 with animal 0.
void ChooseLevel(game::Family family, game::Mode mode, int level) { ChooseLevel(family, mode, level, level % 3); }

namespace {

// Leaves out alone when the name is unknown.
bool ParseFamily(const std::string& s, int& out) {
    const auto family = game::FamilyNamed(s);
    if (family) out = static_cast<int>(*family);
    return family.has_value();
}

bool ParseMode(const std::string& s, int& out) {
    for (int k = 0; k < 2; ++k)
        if (s == kModeNames[k]) return out = k, true;
    return false;
}

} // namespace

LevelRun PlayLevel(app::GameSession& session, game::Family family, game::Mode mode, int level) {
    engine::Engine& engine = session.engine();
    LevelRun run{family, mode, level};
    ChooseLevel(family, mode, level);
    // The time scale belongs to the engine and outlasts a scene, so it is put back to 1 whatever
    // the level before left behind.
    engine.SetTimeScale(1.0f);
    engine.LoadNow("GamePlay");
    // A new bot for each level, so no path or target is carried over.
    PlayerBot player;
    bool caught = false;
    long long frames = 0;
    double endBy = kTimeLimit;
    // The game may load another scene by itself, for instance after a catch, and that ends the run
    // as well.
    while (engine.activeScene() && engine.activeScene()->name() == "GamePlay") {
        if (caught)
            PlayerBot::Release(engine);
        else
            player.Tick(engine);
        engine.Frame(kDt);
        ++frames;
        const double now = engine.timeSinceSceneLoad();
        const GameController* c = GameController::Instance.get();
        // Counters at 0 are not enough: the game must also have set GameOver to 1 and be showing
        // its completed panel. The panel test also covers a controller whose counters have not
        // been filled in yet.
        if (c && AllCountersZero(*c) && GameController::GameOver == 1 && c->LevelCompleted &&
            c->LevelCompleted->gameObject()->activeInHierarchy()) {
            // Complete for good: the counters never rise again, so the test
            // holds on every later frame and the level-end scene reads 1.
            run.completed = true;
            run.seconds = now;
            run.frames = frames;
            break;
        }
        if (c && !caught && c->LevelFailed && c->LevelFailed->gameObject()->activeInHierarchy()) {
            // A catch ends the level unless the counters still reach 0
            // before the level-end scene loads.
            caught = true;
            run.seconds = now;
            run.frames = frames;
            // A catch at 40 s, for example, moves the deadline from 300 s to 48 s. The run still
            // becomes a completed one if the test above holds before then, with seconds and frames
            // overwritten.
            endBy = now + kEndLimit;
        }
        if (now > endBy) break;
    }
    // Axis values stay in the engine, so the stick is let go here or the next level would start
    // with it pushed.
    PlayerBot::Release(engine);
    // Neither outcome was seen: the time limit passed or the scene changed. The run counts as
    // failed.
    if (!run.completed && !caught) {
        run.seconds = engine.timeSinceSceneLoad();
        run.frames = frames;
    }
    run.score = AnimalAttack::Currentscore + GameController::PropsScore;
    return run;
}

int VerifyLevels(const std::vector<std::string>& args, std::ostream& out) {
    // -1 means no restriction, so with no options at all every family, mode and level is played.
    int family = -1, mode = -1, level = -1;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool hasValue = k + 1 < args.size();
        // Starts false for a last argument without a value, and the final else makes it false for
        // an unknown option. Both lead to the usage message.
        bool ok = hasValue;
        if (a == "--family" && hasValue) ok = ParseFamily(args[++k], family);
        else if (a == "--mode" && hasValue) ok = ParseMode(args[++k], mode);
        else if (a == "--level" && hasValue) {
            const std::string& v = args[++k];
            // Exactly one digit is taken, so 10 or -1 is refused rather than cut short.
            ok = v.size() == 1 && v[0] >= '0' && v[0] <= '9';
            if (ok) level = v[0] - '0';
        } else ok = false;
        if (!ok) {
            out << "error usage: rampage verify-levels [--family Dino|Bear|Gorilla|Tiger] [--mode City|Village] [--level 0-9]"
                << std::endl;
            return 2;
        }
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "rampage-verify-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so from here on pattern holds the name of the
    // directory it made.
    if (!mkdtemp(pattern.data())) {
        out << "error cannot make a temporary data directory" << std::endl;
        return 2;
    }
    const std::filesystem::path dir = pattern;
    int played = 0, completed = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // The enclosing block ends the session, and with it the use of the store, before the
        // directory is deleted.
        app::SessionOptions options;
        options.dataDir = dir;
        options.fresh = true;
        std::string error;
        auto session = app::GameSession::Start(options, &error);
        if (!session) {
            out << "error " << error << std::endl;
            std::filesystem::remove_all(dir);
            return 2;
        }
        for (int f = 0; f < static_cast<int>(game::kFamilyCount); ++f) {
            // A family that was not asked for is skipped and does not count as played, so it
            // cannot spoil the exit status.
            if (family >= 0 && f != family) continue;
            for (int m = 0; m < 2; ++m) {
                if (mode >= 0 && m != mode) continue;
                for (int l = 0; l < 10; ++l) {
                    if (level >= 0 && l != level) continue;
                    const LevelRun r = PlayLevel(*session, static_cast<game::Family>(f), static_cast<game::Mode>(m), l);
                    ++played;
                    completed += r.completed ? 1 : 0;
                    char line[160];
                    std::snprintf(line, sizeof line, "%s %s %d %s %.2f s %lld frames score %d", game::SaveKeys::Families[static_cast<std::size_t>(f)].name,
                                  kModeNames[m], l, r.completed ? "completed" : "failed", r.seconds, r.frames, r.score);
                    out << line << std::endl;
                }
            }
        }
    }
    // A directory that cannot be removed is no reason to change the result, so the error is
    // dropped.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char summary[120];
    std::snprintf(summary, sizeof summary, "%d of %d levels completed in %.1f s", completed, played, wall);
    out << summary << std::endl;
    // 0 when all the played levels were completed, 1 when some were not. The early returns above
    // use 2 for bad options or a failed start.
    return completed == played ? 0 : 1;
}

} // namespace bot
