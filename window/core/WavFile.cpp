/*
 * Turns float samples into a 16-bit PCM WAV file: a fixed 44-byte header, then the samples in the
 * order given, every number written low byte first by one helper.
 */
#include "window/core/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace render {

namespace wav_file {

void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out.put(static_cast<char>((v >> (8 * k)) & 0xff));
}

} // namespace wav_file

bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate,
              std::string& error) {
    using wav_file::Put;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    const auto data = static_cast<std::uint32_t>(interleaved.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own tag and field: 44 header bytes less 8 is 36.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(sampleRate), 4);
    Put(out, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    Put(out, static_cast<std::uint32_t>(channels * 2), 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (const float v : interleaved) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        // A sample of -1.0 becomes -32767, which is 0x8001 unsigned, and goes out as 01 then 80.
        Put(out, static_cast<std::uint16_t>(s), 2);
    }
    // Flushing pushes buffered bytes out, so that a late write failure shows in the check below.
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace render
