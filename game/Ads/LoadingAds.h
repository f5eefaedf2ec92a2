#pragma once
// Placed on a loading overlay: each time it is shown, an interstitial that
// is ready is shown over it (the first non-video one, else the video one).
// It never starts a load.
#include "engine/Behaviour.h"

class LoadingAds : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingAds)
public:
    void OnEnable() override;

    static void Describe();
};
