#pragma once
// Placed on an overlay: each time it is shown, the second non-video
// interstitial is asked for 2 seconds later and the overlay hides itself
// 3 seconds later (scaled time).
#include "engine/Behaviour.h"

class LoadingAds2 : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingAds2)
public:
    void OnEnable() override;
    // Shows the second non-video interstitial, or loads it when it is not ready.
    void Delay();
    // Hides this overlay.
    void DelayClose();

    static void Describe();
};
