#pragma once
// What each prop sounds like when the player smashes it. Each returns mono
// samples at `rate`.
#include <vector>

#include "window/core/SynthNoise.h"

namespace render::smash_clips {

std::vector<float> Bus(int rate, SynthNoise& noise);       // metal crunch and breaking glass
std::vector<float> Building(int rate, SynthNoise& noise);  // a heavy rumble and falling debris
std::vector<float> House(int rate, SynthNoise& noise);     // a wooden crack, then the collapse
std::vector<float> Barn(int rate, SynthNoise& noise);      // a bigger, lower timber collapse
std::vector<float> Kiosk(int rate, SynthNoise& noise);     // a light, tinny crash
std::vector<float> Hay(int rate, SynthNoise& noise);       // a soft swish of straw
std::vector<float> Bench(int rate, SynthNoise& noise);     // planks snapping
std::vector<float> Fence(int rate, SynthNoise& noise);     // cracks and rattling rails
std::vector<float> Crash(int rate, SynthNoise& noise);     // anything else that breaks

} // namespace render::smash_clips
