// A replay file comes from anyone ("it broke, here is the file"): any bytes
// must be read or refused with a reason, never crash, hang or over-allocate,
// and whatever is read must write back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "session/replay/ReplayReader.h"
#include "session/replay/ReplayWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    replay::ReplayFile file;
    std::string error;
    // Either way of reading: strict, and what a crashed game leaves (`--partial`).
    const bool partial = size > 0 && (data[0] & 1);
    if (!replay::ReplayReader::Parse(text, file, &error, partial)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const std::string written = replay::ReplayWriter::Write(file);
    replay::ReplayFile again;
    if (!replay::ReplayReader::Parse(written, again, &error)) __builtin_trap();
    if (replay::ReplayWriter::Write(again) != written) __builtin_trap();
    return 0;
}
