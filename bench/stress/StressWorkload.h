#pragma once
// The level stress workload on our engine, shared by the benchmark and the
// `stress` program: build the scene, run the warm-up, time the measured frames.
#include <cstdint>
#include <string>

namespace stress {

struct StressResult {
    int n = 0;
    double meanMs = 0.0;        // wall time per measured frame
    double medianMs = 0.0;
    double totalSeconds = 0.0;  // all measured frames
    std::int64_t eats = 0;
    std::int64_t advances = 0;
    std::int64_t propHits = 0;
    std::int64_t runFrames = 0;
};

// Runs `warmup` untimed and `frames` timed frames of the workload with N prey.
StressResult RunStress(int n, int warmup = 120, int frames = 1200);

// "<engine> N=... ms_per_frame_mean=... ms_per_frame_median=... eats=... advances=... prop_hits=... run_frames=..."
std::string ResultLine(const char* engineName, const StressResult& result);

} // namespace stress
