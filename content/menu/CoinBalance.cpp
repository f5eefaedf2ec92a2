#include "content/menu/CoinBalance.h"

#include <string>

#include "game/Script/Coins.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace content::menu {

void CoinBalance::OnEnable() { Show(); }

void CoinBalance::Update() { Show(); }

void CoinBalance::Show() const {
    auto* label = gameObject()->GetComponent<engine::Label>();
    if (!label) return;
    std::string text = std::to_string(game::ReadCoins());
    if (label->text != text) label->text = std::move(text);
}

} // namespace content::menu
