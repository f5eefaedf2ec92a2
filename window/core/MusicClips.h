#pragma once
// The scenes' music: loops made so that the end meets the start without a
// seam (every note dies away inside the loop). Mono samples at `rate`.
#include <vector>

#include "window/core/SynthNoise.h"

namespace render::music_clips {

// Eight seconds at 120 beats a minute, A minor, F, C, G: bass, an arpeggio,
// kick, snare and hat. For the levels.
std::vector<float> LevelLoop(int rate, SynthNoise& noise);
// Ten seconds at 96 beats a minute, C, A minor, F, G: soft pads, a plucked
// arpeggio, a gentle kick and shaker. For the menus.
std::vector<float> MenuLoop(int rate, SynthNoise& noise);

} // namespace render::music_clips
