#pragma once
// A full-screen ad shown when the app is opened or brought back.
#include "services/ads/FullScreenAd.h"

namespace services {

class AppOpenAd : public FullScreenAd {
public:
    // Asks the service to show the ad; the outcome arrives as an event.
    virtual void Show() = 0;
};

} // namespace services
