#pragma once
// What every full-screen ad (interstitial, rewarded, rewarded interstitial,
// app-open) has in common. The game owns the object it was given by a load.
#include <functional>
#include <string>

#include "services/ads/AdError.h"

namespace services {

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    // Events, raised on the main thread once the service is told to
    // (AdsService::SetEventsOnMainThread). A handler may destroy this ad.
    std::function<void()> onOpened;                      // the ad covers the screen
    std::function<void()> onClosed;                      // the viewer dismissed it
    std::function<void(const AdError&)> onFailedToShow;  // a show did not happen

    // True while the ad can be shown: it is loaded and not yet shown (an ad
    // is shown at most once).
    virtual bool CanShowAd() const = 0;
    // Frees the ad: no event is raised for it afterwards. Safe to call twice.
    virtual void Destroy() = 0;
    virtual const std::string& adUnitId() const = 0;
    // A name of the game's own for where it keeps this ad; the service's
    // debug tools report it with the ad on screen.
    virtual void SetPlacement(std::string placement) = 0;
};

} // namespace services
