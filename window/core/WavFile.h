#pragma once
// 16-bit PCM WAV files of interleaved float samples (-1 to 1, clamped).
#include <string>
#include <vector>

namespace render {

// False with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate,
              std::string& error);

} // namespace render
