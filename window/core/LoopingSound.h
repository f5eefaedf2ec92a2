#pragma once
// A sound that repeats for as long as its audio source plays it (the scenes'
// music: centred, wherever its source stands).
#include <cstdint>
#include <string>

namespace render {

struct LoopingSound {
    std::uint64_t source = 0;  // which audio source plays it (stays the same while it plays)
    std::string clip;
    float volume = 1.0f;       // 0 to 1
};

} // namespace render
