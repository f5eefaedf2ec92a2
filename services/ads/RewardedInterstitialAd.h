#pragma once
// An interstitial that pays the viewer a reward for watching it to its end.
#include <functional>

#include "services/ads/AdReward.h"
#include "services/ads/FullScreenAd.h"

namespace services {

class RewardedInterstitialAd : public FullScreenAd {
public:
    // Asks the service to show the ad. `onUserEarnedReward` runs (main
    // thread) only when the viewer has earned the reward, before onClosed.
    virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
};

} // namespace services
