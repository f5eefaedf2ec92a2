#pragma once
// The mobile advertising service: initialisation, banner views, and the loads
// of the four full-screen kinds. Every call returns at once; results arrive
// later through the callbacks.
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdError.h"
#include "services/ads/AdPosition.h"
#include "services/ads/AdRequest.h"
#include "services/ads/AdSize.h"
#include "services/ads/AppOpenAd.h"
#include "services/ads/BannerView.h"
#include "services/ads/InitializationStatus.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardedAd.h"
#include "services/ads/RewardedInterstitialAd.h"

namespace services {

class AdsService {
public:
    // A load's completion: an ad and no error, or no ad and an error.
    template <class Ad>
    using LoadCallback = std::function<void(std::unique_ptr<Ad> ad, const AdError* error)>;
    // Initialisation's completion; `status` may be null (no status reported).
    using InitCallback = std::function<void(const InitializationStatus* status)>;

    virtual ~AdsService() = default;

    // Whether ad events and load, show and reward callbacks are raised on the
    // engine's main thread.
    virtual void SetEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(InitCallback done) = 0;

    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> done) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            LoadCallback<RewardedInterstitialAd> done) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> done) = 0;
};

} // namespace services
