/*
 * Rereads the saved coins on enabling and on each update, so code that pays coins need not notify
 * the label.
 */
#include "content/menu/CoinBalance.h"

#include <string>

#include "game/Script/Coins.h"
#include "engine/GameObject.h"

namespace content::menu {

void CoinBalance::Show() {
    engine::Label* shown = label ? label.get() : gameObject()->GetComponent<engine::Label>();
    if (!shown) return;
    std::string text = std::to_string(game::ReadCoins());
    // An unchanged balance leaves the label untouched.
    if (shown->text != text) shown->text = std::move(text);
}

} // namespace content::menu
