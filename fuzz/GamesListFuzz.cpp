// The cross-promotion list comes from the network: any bytes must give a
// list or an error, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/_CP/GamesList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto list = GamesList::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!list && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
