#pragma once
// A banner that overlays the game at an anchor. The view is visible from its
// creation until hidden; it shows an ad once one has loaded into it.
#include <functional>

#include "services/ads/AdError.h"
#include "services/ads/AdRequest.h"
#include "services/ads/AdValue.h"

namespace services {

class BannerView {
public:
    virtual ~BannerView() = default;

    // Events, raised on the main thread once the service is told to.
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;        // the loaded ad was seen
    std::function<void()> onClicked;
    std::function<void()> onFullScreenOpened;  // a click opened the ad's page over the game

    // Loads an ad into the view; the outcome arrives as an event.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the view: no event is raised for it afterwards. Safe to call twice.
    virtual void Destroy() = 0;
};

} // namespace services
