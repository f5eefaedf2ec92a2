#pragma once
// The ad manager: one instance for the whole run, owner of every ad, and the
// game's only way to the advertising and analytics services. Every operation
// returns at once; ad results are handled here and never reach a caller.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "services/ads/AdPosition.h"
#include "services/ads/AdsService.h"

namespace services {
class DependencyCheck;
}

class AdsManager : public engine::Behaviour {
    ENGINE_COMPONENT(AdsManager)
public:
    AdsManager() = default;
    // A copy takes the scene settings only: no ads, analytics not checked.
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    // Analytics status code: 0 available; 7 (unavailable) until the check
    // completes. WARNING: written by the check's worker thread.
    std::atomic<int> dependencyStatus{7};
    // The single manager; empty until the first one starts.
    static inline engine::Handle<AdsManager> Instance;
    bool isShowTestAds = false;                 // start-up puts the test units into all eight unit fields
    std::string bannerAdUnitId;                 // standard banner
    services::AdPosition bannerAdPosition = services::AdPosition::Bottom;
    std::unique_ptr<services::BannerView> _bannerView;
    std::string rectBannerAdUnitId;             // rectangle banner
    services::AdPosition rectBannerAdPosition = services::AdPosition::Bottom;
    std::unique_ptr<services::BannerView> _rectBannerView;
    std::string nonVideoInterstitialAdUnitId;   // first non-video interstitial slot
    std::unique_ptr<services::InterstitialAd> _nonVideoInterstitialAd;
    std::string nonVideoInterstitialAdUnitId2;  // second non-video interstitial slot
    std::unique_ptr<services::InterstitialAd> _nonVideoInterstitialAd2;
    std::string videoInterstitialAdUnitId;      // video interstitial slot
    std::unique_ptr<services::InterstitialAd> _videoInterstitialAd;
    std::string rewardedAdUnitId;               // rewarded slot
    std::unique_ptr<services::RewardedAd> _rewardedAd;
    std::string rewardedInterstitialAdUnitId;   // rewarded interstitial slot: the coin video
    std::unique_ptr<services::RewardedInterstitialAd> _rewardedInterstitialAd;
    std::string appOpenAdUnitId;                // app-open ad
    std::unique_ptr<services::AppOpenAd> _appOpenAd;
    bool _isInitialized = false;                // the advertising service reported its initialisation
    bool NotShowAppOpenAd = false;              // skip the next app-open attempt
    bool isShowingAd = false;                   // an app-open ad is on screen

    // Coins that one watched coin video pays.
    static constexpr int kRewardCoins = 500;

    void Start() override;
    void OnDestroy() override;

    // Logs a named analytics event, if analytics is available.
    void LogEvent(std::string name);

    // ---- Full-screen slots --------------------------------------------------
    void RequestNonVideoInterstitialAd();
    void ShowNonVideoInterstitialAd();
    bool isNonVideoInterstitialAdLoaded() const;
    void RequestNonVideoInterstitialAd2();
    void ShowNonVideoInterstitialAd2();
    bool isNonVideoInterstitialAdLoaded2() const;
    void RequestVideoInterstitialAd();
    void ShowVideoInterstitialAd();
    bool isVideoInterstitialAdLoaded() const;
    void RequestRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    bool isRewardedInterstitialAdLoaded() const;
    void RequestRewardedAd();
    void ShowRewardedAd();
    bool isRewardedAdLoaded() const;
    // Pays the coin reward: 500 more coins under "Earning".
    void GrantReward();

    // ---- Banners ----------------------------------------------------------
    void RequestBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void RequestRectBannerAd();
    void ShowRectBannerAd();
    void HideRectBannerAd();

    // ---- App-open ad ----------------------------------------------------------
    void RequestAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    // Starts one app-open attempt (0.1 s later) and returns at once.
    void ShowOpenAppNew();

    static void Describe();

private:
    engine::Sequence DelayAds();
    engine::Sequence ShowAppOpenAd();
    void StartDependencyCheck();

    template <class Ad>
    using Slot = std::unique_ptr<Ad> AdsManager::*;
    template <class Ad>
    using Registration = void (AdsManager::*)(Ad&);
    // The request of every full-screen slot: destroy the old ad, load a new
    // one; while the old ad is on screen, wait for its close instead.
    template <class Ad>
    void RequestSlot(Slot<Ad> slot, const std::string& unit, const char* operation, const char* field,
                     Registration<Ad> registerHandlers,
                     void (services::AdsService::*load)(const std::string&, const services::AdRequest&,
                                                        services::AdsService::LoadCallback<Ad>));

    // The handlers of every full-screen slot: a close loads the slot again.
    template <class Ad>
    void ReloadOnClose(Ad& ad, void (AdsManager::*request)());
    // Notes a slot's ad that is about to be shown: it stays in its slot
    // until it closes or fails to show.
    void Showing(const services::FullScreenAd& ad);
    bool OnScreen(const services::FullScreenAd* ad) const;
    // A request for the slot of `ad` came while `ad` is up: it runs once the
    // ad has gone (the close's own reload is that run).
    void HoldRequest(const services::FullScreenAd* ad);
    // `ad` closed or failed to show; true when a request waits for it.
    bool Gone(const services::FullScreenAd* ad);

    void RegisterNonVideoInterstitialEventHandlers(services::InterstitialAd& ad);
    void RegisterNonVideoInterstitialEventHandlers2(services::InterstitialAd& ad);
    void RegisterVideoInterstitialEventHandlers(services::InterstitialAd& ad);
    void RegisterRewardedAdEventHandlers(services::RewardedAd& ad);
    void RegisterRewardedInterstitialAdEventHandlers(services::RewardedInterstitialAd& ad);
    void ListenToBannerAdEvents();
    void ListenToRectBannerAdEvents();
    void RegisterAppOpenEventHandlers(services::AppOpenAd& ad);

    // Full-screen ads of the five slots that were asked to show and have not
    // closed or failed to show yet. WARNING: such an ad is never destroyed,
    // not by a request nor by another load of its slot: the viewer may be
    // watching it for a reward, and an ad service does not define what
    // destroying a showing ad does.
    struct AdUp {
        const services::FullScreenAd* ad = nullptr;
        bool requestWaiting = false;
    };
    std::vector<AdUp> m_adsUp;

    // NOTE: cancelled when the manager goes, so the worker thread never
    // writes into a destroyed manager.
    std::shared_ptr<services::DependencyCheck> m_dependencyCheck;
};
