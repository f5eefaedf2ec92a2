// The saved "O" date-time may be damaged: any text must parse or be refused,
// and whatever parses must write back to a text that reads the same instant,
// also once moved by any span: the arithmetic stops at the ends the text holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/DateTime.h"

namespace {
void ExpectReadsBack(const engine::DateTime& value) {
    auto again = engine::DateTime::Parse(value.ToRoundTrip());
    if (!again || *again != value || again->offsetMinutes() != value.offsetMinutes()) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::DateTime::Parse(text, 0);
    if (!parsed) return 0;
    ExpectReadsBack(*parsed);
    // A span from the text's own first bytes, and the saved debug offsets at their ends.
    std::int64_t ticks = 0;
    std::memcpy(&ticks, data, std::min(size, sizeof ticks));
    for (const engine::TimeSpan span :
         {engine::TimeSpan(ticks), engine::TimeSpan::FromHours(INT32_MAX), engine::TimeSpan::FromHours(INT32_MIN),
          engine::TimeSpan(INT64_MAX), engine::TimeSpan(INT64_MIN)}) {
        ExpectReadsBack(*parsed + span);
        ExpectReadsBack(*parsed - span);
    }
    return 0;
}
