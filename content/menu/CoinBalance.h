#pragma once
// Shows the saved coin balance on a label, kept up to date as coins are paid
// (a reward, a coin video), so a screen shows the balance a player really has.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Label.h"

namespace content::menu {

class CoinBalance final : public engine::Behaviour {
    ENGINE_COMPONENT(CoinBalance)
public:
    // The label it keeps; when none is given, its own object's.
    engine::Handle<engine::Label> label;

    void OnEnable() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
};

} // namespace content::menu
