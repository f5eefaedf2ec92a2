// Benchmarks of the real game: a frame of the busiest level, and the bot
// playing every level as `rampage verify-levels` does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "session/GameSession.h"
#include "session/bot/LevelVerifier.h"
#include "engine/Engine.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::filesystem::path TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rampage-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Dino City 9: the level with the most objects (about 230) and catchers.
void BM_BusiestLevelFrame(benchmark::State& state) {
    const auto dir = TempDataDir();
    std::string error;
    app::SessionOptions options;
    options.dataDir = dir;
    options.fresh = true;
    auto session = app::GameSession::Start(options, &error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& engine = session->engine();
    auto enter = [&] {
        bot::ChooseLevel(game::Family::Dino, game::Mode::City, 9);
        engine.LoadNow("GamePlay");
        engine.RunFrames(60, kDt);  // past the first frame's set-up
    };
    enter();
    for (auto _ : state) {
        if (!engine.activeScene() || engine.activeScene()->name() != "GamePlay") {
            state.PauseTiming();  // caught: start the level again
            enter();
            state.ResumeTiming();
        }
        engine.Frame(kDt);
    }
    session.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

// Wall time of the bot completing all 80 levels.
void BM_VerifyAllLevels(benchmark::State& state) {
    struct NullBuffer : std::streambuf {
        int overflow(int c) override { return c; }
    } nothing;
    std::ostream out(&nothing);
    for (auto _ : state) {
        if (bot::VerifyLevels({}, out) != 0) state.SkipWithError("a level was not completed");
    }
}
BENCHMARK(BM_VerifyAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
