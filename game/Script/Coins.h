#pragma once
// The coin balance under "Earning": one way to read it and one way to add to
// it, so no code path can wrap the 32-bit balance or trust a damaged one.
#include <cstdint>
#include <limits>

#include "game/Script/SaveKeys.h"
#include "engine/Prefs.h"

namespace game {

// balance + amount, held at the ends of the 32-bit range instead of wrapping.
constexpr std::int32_t AddCoins(std::int32_t balance, std::int32_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

// The saved balance; a negative one (a damaged or hand-edited store) reads 0.
inline std::int32_t ReadCoins() {
    const std::int32_t saved = engine::Prefs::GetInt(SaveKeys::Earning);
    return saved < 0 ? 0 : saved;
}

// Adds amount to the saved balance and returns the new balance.
inline std::int32_t PayCoins(std::int32_t amount) {
    const std::int32_t balance = AddCoins(ReadCoins(), amount);
    engine::Prefs::SetInt(SaveKeys::Earning, balance);
    return balance;
}

} // namespace game
