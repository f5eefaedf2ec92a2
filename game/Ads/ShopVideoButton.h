#pragma once
// The coin-video button of the shop panel.
#include "engine/Behaviour.h"

class ShopVideoButton : public engine::Behaviour {
    ENGINE_COMPONENT(ShopVideoButton)
public:
    // Marks "isReward" and asks for the coin video; it pays 500 coins like
    // every coin video, whatever the name says.
    void watchVideoToGet1000Coins();

    static void Describe();
};
