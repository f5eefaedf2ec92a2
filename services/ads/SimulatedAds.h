#pragma once
// The advertising service as it behaves on a phone, without a network: each
// load is filled or not after a latency in unscaled frame time, a loaded
// full-screen ad can be shown once, and the viewer (the drive front end or a
// test) watches, closes or taps what is on screen. Every load is recorded.
// Main thread only; results arrive at step 2 of a later frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ServiceOptions.h"
#include "services/ads/AdsService.h"

namespace engine {
class Engine;
}

namespace services {

class SimulatedAds final : public AdsService {
public:
    enum class BannerKind { Standard, Rect };  // by size: 320x50, 300x250
    enum class BannerState { None, Hidden, Shown };

    // One load asked of the service.
    struct Request {
        std::string operation;  // AdRequest::origin
        std::string kind;       // banner, interstitial, rewarded, rewardedinterstitial, appopen
        std::string unit;
    };
    // The full-screen ad on screen.
    struct ScreenAd {
        std::string placement;  // FullScreenAd::SetPlacement; empty when the game gave none
        std::string kind;
        std::string unit;
    };

    SimulatedAds(engine::Engine& engine, const ServiceOptions& options);
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    // ---- AdsService -------------------------------------------------------
    void SetEventsOnMainThread(bool onMainThread) override;
    void Initialize(InitCallback done) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback<InterstitialAd> done) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<RewardedInterstitialAd> done) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> done) override;

    // ---- What the service was told ------------------------------------------
    bool eventsOnMainThread() const;
    int initializeCalls() const;
    // Loads since the last drain, oldest first; clears them.
    std::vector<Request> DrainRequests();
    // Full-screen ads handed out and not yet destroyed.
    std::size_t liveAds() const;

    // ---- The viewer -----------------------------------------------------------
    std::optional<ScreenAd> Screen() const;
    // Watches the on-screen ad to its end: a rewarded kind earns its reward,
    // then the ad closes. False when no ad is on screen.
    bool Finish();
    // Closes the on-screen ad early: no reward. False when no ad is on screen.
    bool CloseEarly();
    // While on, every show of a full-screen ad fails.
    void SetFailShow(bool failShow);
    // Loads asked from now on are filled / not filled.
    void SetFill(bool fill);
    BannerState Banner(BannerKind kind) const;
    // Taps the banner. False with "no banner" (none, or nothing loaded in it)
    // or "banner hidden" in *error.
    bool ClickBanner(BannerKind kind, std::string* error = nullptr);

private:
    struct Core;
    template <class Base>
    class FullScreenImpl;
    class InterstitialImpl;
    class RewardedImpl;
    class RewardedInterstitialImpl;
    class AppOpenImpl;
    class BannerImpl;

    template <class Impl, class Ad>
    void Load(const char* kind, const std::string& adUnitId, const AdRequest& request, LoadCallback<Ad> done);

    std::shared_ptr<Core> m_core;
};

} // namespace services
