#pragma once
// Keeps its object's label showing the saved coin balance, so a reward paid
// while the label is on screen shows at once.
#include "engine/Behaviour.h"

namespace content::menu {

class CoinBalance : public engine::Behaviour {
    ENGINE_COMPONENT(CoinBalance)
public:
    void OnEnable() override;
    void Update() override;

private:
    void Show() const;
};

} // namespace content::menu
