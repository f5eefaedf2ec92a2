#include "content/menu/CoinBalance.h"

#include <string>

#include "game/Script/Coins.h"

namespace content::menu {

void CoinBalance::Show() {
    if (!label) return;
    std::string text = std::to_string(game::ReadCoins());
    if (label->text != text) label->text = std::move(text);
}

} // namespace content::menu
