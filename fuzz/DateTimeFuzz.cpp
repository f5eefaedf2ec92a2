// The saved "O" date-time may be damaged: any text must parse or be refused,
// and whatever parses must write back to a text that reads the same instant.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::DateTime::Parse(text, 0);
    if (!parsed) return 0;
    auto again = engine::DateTime::Parse(parsed->ToRoundTrip());
    if (!again || *again != *parsed || again->offsetMinutes() != parsed->offsetMinutes()) __builtin_trap();
    return 0;
}
