// Cost of the engine's frame loop as a busy level pays it: many behaviours
// with and without Update, tag lookups among mostly inactive objects, and many
// timed sequences pending at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCount = 10'000;

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::EngineConfig config;
    config.clockStart = engine::DateTime::Parse("2026-12-23T10:00:00+01:00");
    return std::make_unique<engine::Engine>(config);
}

// Runs one frame per iteration and reports the frame's cost per item.
void MeasureFrames(benchmark::State& state, engine::Engine& engine, int count, const char* counter) {
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Frame(kDt);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters[counter] = ns / (static_cast<double>(state.iterations()) * count);
    state.SetItemsProcessed(state.iterations() * count);
}

class NoopUpdate : public engine::Behaviour {
    ENGINE_COMPONENT(NoopUpdate)
public:
    void Update() override {}
};

class NoUpdate : public engine::Behaviour {
    ENGINE_COMPONENT(NoUpdate)
};

template <class B>
void FrameWith(benchmark::State& state) {
    auto engine = MakeEngine();
    for (int k = 0; k < kCount; ++k) engine::GameObject::Create("O" + std::to_string(k))->AddComponent<B>();
    engine->RunFrames(2, kDt);  // Start, and the first Update that drops the non-overriders
    MeasureFrames(state, *engine, kCount, "ns_per_behaviour");
}

void BM_FrameWithNoopBehaviours(benchmark::State& state) { FrameWith<NoopUpdate>(state); }
BENCHMARK(BM_FrameWithNoopBehaviours);

// Should cost about an empty frame: such behaviours are never visited again.
void BM_FrameWithBehavioursWithoutUpdate(benchmark::State& state) { FrameWith<NoUpdate>(state); }
BENCHMARK(BM_FrameWithBehavioursWithoutUpdate);

void BM_EmptyFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    engine->RunFrames(2, kDt);
    for (auto _ : state) engine->Frame(kDt);
}
BENCHMARK(BM_EmptyFrame);

// Arg: how many of the 10,000 tagged objects are active.
void BM_FindWithTag(benchmark::State& state) {
    auto engine = MakeEngine();
    const auto active = state.range(0);
    for (int k = 0; k < kCount; ++k) {
        engine::GameObject* o = engine::GameObject::Create("Prey" + std::to_string(k));
        o->SetTag("Prey");
        // The active ones are spread through the creation order.
        o->SetActive(active > 0 && k % (kCount / active) == 0);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GameObject::FindWithTag("Prey"));
        benchmark::DoNotOptimize(engine::GameObject::FindGameObjectsWithTag("Prey").size());
    }
}
BENCHMARK(BM_FindWithTag)->Arg(10)->Arg(1000);

// Arg 0: each sequence loops on Wait(0), so all resume every frame.
// Arg 1: each polls a WaitUntil that holds from the next frame on.
// Arg 2: each waits a long time: nothing resumes, the frame only checks.
class Waiter : public engine::Behaviour {
    ENGINE_COMPONENT(Waiter)
public:
    std::int64_t resumes = 0;
    engine::Sequence Loop(int mode) {
        for (;;) {
            if (mode == 0)
                co_await engine::Wait(0.0f);
            else if (mode == 1)
                co_await engine::WaitUntil([since = engine::Time::frameCount()] { return engine::Time::frameCount() > since; });
            else
                co_await engine::Wait(1e9f);
            ++resumes;
        }
    }
};

void BM_ResumePendingWaits(benchmark::State& state) {
    auto engine = MakeEngine();
    const int mode = static_cast<int>(state.range(0));
    for (int k = 0; k < kCount; ++k) {
        auto* w = engine::GameObject::Create("W" + std::to_string(k))->AddComponent<Waiter>();
        w->StartSequence(w->Loop(mode), "loop");
    }
    engine->RunFrames(2, kDt);
    MeasureFrames(state, *engine, kCount, "ns_per_sequence");
}
BENCHMARK(BM_ResumePendingWaits)->Arg(0)->Arg(1)->Arg(2);

} // namespace
