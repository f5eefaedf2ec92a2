#pragma once
// Placed on a panel: while the panel is shown, the rectangle banner takes
// the standard banner's place; hiding the panel swaps them back.
#include "engine/Behaviour.h"

class panelAds : public engine::Behaviour {
    ENGINE_COMPONENT(panelAds)
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe();
};
