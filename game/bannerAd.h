#pragma once
// Placed on a panel: the first time the panel is shown, the standard banner
// is shown. Later showing or hiding the panel leaves the banner as it is.
#include "engine/Behaviour.h"

class bannerAd : public engine::Behaviour {
    ENGINE_COMPONENT(bannerAd)
public:
    void Start() override;

    static void Describe();
};
