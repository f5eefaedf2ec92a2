#pragma once
// The voices of the living: bites, the prey's cries as it is eaten, and the
// player animal's roar. Each returns mono samples at `rate`.
#include <vector>

#include "window/core/SynthNoise.h"
#include "window/core/SynthTrack.h"

namespace render::voice_clips {

// Two quick crunching bites, about 0.3 s, from `start` in `track`.
void AddChomp(SynthTrack& track, float start, SynthNoise& noise);

std::vector<float> Chomp(int rate, SynthNoise& noise);
std::vector<float> PersonEaten(int rate, SynthNoise& noise);  // a chomp and a shriek
std::vector<float> SheepEaten(int rate, SynthNoise& noise);   // a chomp and a bleating "baa"
std::vector<float> CowEaten(int rate, SynthNoise& noise);     // a chomp and a long low "moo"
std::vector<float> RabbitEaten(int rate, SynthNoise& noise);  // a chomp and high squeaks
std::vector<float> Roar(int rate, SynthNoise& noise);

} // namespace render::voice_clips
