// The cost of recording: a frame of the busiest level with the bot on the
// stick, as the window runs it (frames of slightly different lengths, so each
// is a line of its own), with and without the recorder around it (Arg 1:
// recording to a file).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "session/GameSession.h"
#include "session/bot/LevelVerifier.h"
#include "session/bot/PlayerBot.h"
#include "session/replay/ReplayRecorder.h"
#include "engine/Engine.h"

namespace {

std::filesystem::path ReplayBenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rampage-replay-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void BM_BotFrameRecorded(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 60.0f;
    const bool recording = state.range(0) == 1;
    const auto dir = ReplayBenchDir();
    std::string error;
    app::SessionOptions options;
    options.dataDir = dir / "data";
    replay::ReplayRecorder recorder;
    if (recording) {
        recorder.Open(dir / "bench.replay", &error);
        recorder.PrepareLaunch(options, "play");
    }
    auto session = app::GameSession::Start(options, &error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& engine = session->engine();
    bot::PlayerBot player;
    player.onTap = [&](std::uint64_t id) {
        if (recording) recorder.Tap(id);
    };
    auto enter = [&] {
        bot::ChooseLevel(game::Family::Dino, game::Mode::City, 9);
        engine.LoadNow("GamePlay");
        engine.RunFrames(60, kFrame);
    };
    enter();
    int frame = 0;
    for (auto _ : state) {
        const float dt = kFrame * (1.0f + 0.01f * static_cast<float>(++frame % 7));
        if (!engine.activeScene() || engine.activeScene()->name() != "GamePlay") {
            state.PauseTiming();
            enter();
            state.ResumeTiming();
        }
        player.Tick(engine);
        if (recording) recorder.BeforeFrame(engine);
        engine.Frame(dt);
        if (recording) recorder.AfterFrame(dt);
    }
    recorder.Finish();
    session.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BotFrameRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
