// The level stress workload as a Google Benchmark case; the workload itself
// is in stress/StressWorkload.cpp. Each run prints the result line to stderr.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "stress/StressWorkload.h"

namespace {

void BM_LevelStress(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    stress::StressResult result;
    for (auto _ : state) {
        result = stress::RunStress(n);
        state.SetIterationTime(result.totalSeconds);
    }
    state.counters["ms_per_frame_mean"] = result.meanMs;
    state.counters["ms_per_frame_median"] = result.medianMs;
    state.counters["us_per_prey"] = result.meanMs * 1e3 / n;
    state.counters["eats"] = static_cast<double>(result.eats);
    state.counters["advances"] = static_cast<double>(result.advances);
    state.counters["prop_hits"] = static_cast<double>(result.propHits);
    state.counters["run_frames"] = static_cast<double>(result.runFrames);
    std::fprintf(stderr, "%s\n", stress::ResultLine("rampage", result).c_str());
}

// One iteration is one whole level: set-up and warm-up are untimed, the
// measured frames are timed by hand. Repeat with --benchmark_repetitions.
BENCHMARK(BM_LevelStress)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
