#pragma once
// The simulated outside services as a player meets them on a phone:
// - a full-screen ad covers the game until closed; rewarded kinds count down
//   before their reward can be collected (closing sooner forfeits it);
// - banners are strips at their anchors, and a tap on one is a banner click;
// - the consent form and the store review prompt are dialogs.
// While an ad, the form or the prompt is up, it takes every tap and key.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/UiLayout.h"
#include "services/ads/AdPosition.h"
#include "services/ads/AdsService.h"

namespace services {
class SimulatedServices;
}

namespace render {

// Stands between the game and the advertising service to learn where the
// game anchors its banners (the service itself does not say), passing every
// call on unchanged.
class BannerAnchors final : public services::AdsService {
public:
    explicit BannerAnchors(services::AdsService& inner) : m_inner(inner) {}
    void SetEventsOnMainThread(bool onMainThread) override { m_inner.SetEventsOnMainThread(onMainThread); }
    void Initialize(InitCallback done) override { m_inner.Initialize(std::move(done)); }
    std::unique_ptr<services::BannerView> CreateBannerView(const std::string& adUnitId, services::AdSize size,
                                                           services::AdPosition position) override;
    void LoadInterstitialAd(const std::string& u, const services::AdRequest& r, LoadCallback<services::InterstitialAd> d) override {
        m_inner.LoadInterstitialAd(u, r, std::move(d));
    }
    void LoadRewardedAd(const std::string& u, const services::AdRequest& r, LoadCallback<services::RewardedAd> d) override {
        m_inner.LoadRewardedAd(u, r, std::move(d));
    }
    void LoadRewardedInterstitialAd(const std::string& u, const services::AdRequest& r,
                                    LoadCallback<services::RewardedInterstitialAd> d) override {
        m_inner.LoadRewardedInterstitialAd(u, r, std::move(d));
    }
    void LoadAppOpenAd(const std::string& u, const services::AdRequest& r, LoadCallback<services::AppOpenAd> d) override {
        m_inner.LoadAppOpenAd(u, r, std::move(d));
    }

    // Where the latest banner of that size was anchored; the defaults until one was made.
    services::AdPosition standard = services::AdPosition::Bottom;
    services::AdPosition rect = services::AdPosition::BottomRight;

private:
    services::AdsService& m_inner;
};

class ServiceScreens {
public:
    // Seconds a rewarded ad runs before its reward can be collected.
    static constexpr float kRewardSeconds = 5.0f;
    // Seconds before an interstitial can be closed.
    static constexpr float kCloseDelay = 1.0f;

    explicit ServiceScreens(services::SimulatedServices* services) : m_services(services) {}
    // Gives the game the ads service itself back if the anchors still stand in for it.
    ~ServiceScreens();
    ServiceScreens(const ServiceScreens&) = delete;
    ServiceScreens& operator=(const ServiceScreens&) = delete;

    // Puts BannerAnchors between the game and the simulated ads, so that
    // banners show where the game anchored them. Before the first banner is made.
    void WatchBanners();

    // Once a frame, before input: follows what the services show; `dt` in real seconds.
    void Update(float dt, const UiCanvas& canvas);
    // An ad, the consent form or the review prompt covers the game.
    bool Covers() const;

    // Pointer and keys; true when the overlay took them.
    bool PointerDown(glm::vec2 p);
    bool PointerUp(glm::vec2 p);
    bool Confirm();  // Enter, Space, pad A
    bool Back();     // Esc, pad B

    // What is up, for drawing.
    enum class Kind { None, Ad, Consent, Review };
    enum class Action { None, FinishAd, CloseAd, ConsentYes, ConsentNo, ReviewDone, Star };
    struct Control {
        Rect rect;  // window pixels
        std::string caption;
        Action action = Action::None;
        bool primary = false;
        int star = 0;  // for a star: its rating, 1 to kStars
    };
    static constexpr int kStars = 5;
    struct Strip {
        Rect rect;  // window pixels
        bool standard = true;
    };
    Kind kind() const { return m_kind; }
    const std::vector<Control>& controls() const { return m_controls; }
    const std::vector<Strip>& banners() const { return m_banners; }
    // The control a pointer holds down, if any.
    std::optional<std::size_t> pressed() const { return m_pressed; }
    const std::string& adKind() const { return m_adKind; }
    const std::string& adUnit() const { return m_adUnit; }
    float adTime() const { return m_adTime; }
    const UiCanvas& canvas() const { return m_canvas; }
    // The dialog card of the consent form or the review prompt (empty for an ad).
    const Rect& card() const { return m_card; }
    // Stars the player has lit on the review prompt (a tap on a star lights it and those before it).
    int stars() const { return m_stars; }

    // Short messages over the game ("+500 coins"), each shown for kNoticeSeconds.
    static constexpr float kNoticeSeconds = 2.5f;
    void Notify(const std::string& text);
    // The notices up now, oldest first.
    std::vector<std::string> notices() const;
    // Where the notices are drawn, one line each, the oldest at the top.
    Rect NoticeRect(std::size_t line) const;

    // Told of what the viewer did, as the drive line that does the same
    // (`ads finish`, `consent answer 3`, `ads click rect`): a recording keeps it.
    std::function<void(const std::string& line)> onViewerAction;

    BannerAnchors* anchors() { return m_anchors.get(); }
    void SetAnchors(std::unique_ptr<BannerAnchors> anchors) { m_anchors = std::move(anchors); }

private:
    void Run(Action action);
    void Layout();

    services::SimulatedServices* m_services;
    std::unique_ptr<BannerAnchors> m_anchors;
    UiCanvas m_canvas;
    Kind m_kind = Kind::None;
    std::string m_adKey;       // which ad is up: unit and kind, to restart the countdown for a new one
    std::string m_adKind;
    std::string m_adUnit;
    float m_adTime = 0.0f;     // seconds it has been up
    bool m_reviewUp = false;
    std::vector<Control> m_controls;
    std::vector<Strip> m_banners;
    std::optional<std::size_t> m_pressed;  // control a pointer went down on
    std::optional<std::size_t> m_pressedBanner;
    Rect m_card;
    int m_stars = 0;
    struct Notice {
        std::string text;
        float left = 0.0f;  // seconds
    };
    std::vector<Notice> m_notices;
    // Coins when a rewarded ad went up, to tell the player what it paid.
    std::optional<int> m_coinsBeforeReward;
    float m_rewardWatch = 0.0f;  // seconds left to see the reward arrive
};

} // namespace render
