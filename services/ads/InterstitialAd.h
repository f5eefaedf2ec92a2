#pragma once
// A full-screen ad shown between screens.
#include "services/ads/FullScreenAd.h"

namespace services {

class InterstitialAd : public FullScreenAd {
public:
    // Asks the service to show the ad; the outcome arrives as an event.
    virtual void Show() = 0;
};

} // namespace services
