/*
 * Plays an ad service in memory: a shared Core holds one record per ad or banner, keyed by id, and
 * a frame-timer queue delivers the results. Ad and banner objects reach Core through a weak link
 * and find their record by id. A load logs its request, waits out the latency, then hands over an
 * ad or an error. Show puts a full-screen ad on screen; Finish or CloseEarly takes it off. Queued
 * events look their record up again when they fire, so destroying an object, which erases its
 * record, silences what is still queued for it.
 */
#include "services/ads/SimulatedAds.h"

#include <map>
#include <type_traits>

#include "services/FrameTimers.h"

namespace services {

// The state every ad object points back to. Ads hold it weakly: the game may
// keep its ads longer than the service lives.
struct SimulatedAds::Core {
    // `ad` is a borrowed pointer, since the game owns the ad. It stays valid because the ad's
    // destructor erases this record.
    struct AdRecord {
        FullScreenAd* ad = nullptr;
        std::string kind;
        std::string unit;
        std::string placement;
        bool rewarded = false;
        bool shown = false;
        std::function<void(const AdReward&)> onReward;
    };
    struct BannerRecord {
        BannerView* view = nullptr;
        // Empty for a size other than 320x50 or 300x250; LatestBanner never matches such a view,
        // though it still loads and raises events.
        std::optional<BannerKind> kind;
        std::string unit;
        bool visible = true;  // a view shows from its creation until hidden
        bool loaded = false;
        bool seen = false;    // the impression of the loaded ad was reported
    };

    // `fill` starts from the options and is then kept apart, so SetFill changes it without
    // touching `options`.
    Core(engine::Engine& engine, const ServiceOptions& o) : timers(engine), options(o), fill(o.adsFill) {}

    FrameTimers timers;
    ServiceOptions options;
    bool fill = true;
    bool failShow = false;
    bool eventsOnMainThread = false;
    int initializeCalls = 0;
    // Banners and full-screen ads draw from this one counter and no id is reused, so a late event
    // for a destroyed object cannot reach a newer one.
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, AdRecord> ads;
    std::map<std::uint64_t, BannerRecord> banners;
    // When set, this id must have a record in `ads`: Screen and Finish read it with at(), which
    // throws on a missing key.
    std::optional<std::uint64_t> screen;
    std::vector<Request> requests;

    // NOTE: every event handler is copied before it runs, because a handler
    // may destroy its own ad (a close handler that loads the slot again).
    void RaiseAd(std::uint64_t id, std::function<void()> FullScreenAd::*event) {
        // The lookup happens when the event fires, not when it was queued; an ad destroyed in
        // between has no record and the event is dropped.
        auto it = ads.find(id);
        if (it == ads.end()) return;
        auto handler = it->second.ad->*event;
        if (handler) handler();
    }
    void RaiseAdFailed(std::uint64_t id, const AdError& error) {
        auto it = ads.find(id);
        if (it == ads.end()) return;
        auto handler = it->second.ad->onFailedToShow;
        if (handler) handler(error);
    }
    void RaiseReward(std::uint64_t id) {
        auto it = ads.find(id);
        if (it == ads.end()) return;
        auto handler = it->second.onReward;
        if (handler) handler(AdReward{options.rewardAmount, options.rewardType});
    }
    void RaiseBanner(std::uint64_t id, std::function<void()> BannerView::*event) {
        auto it = banners.find(id);
        if (it == banners.end()) return;
        auto handler = it->second.view->*event;
        if (handler) handler();
    }
    // Goes through the queue even with no delay, so a handler does not run inside the Show or
    // Finish that caused it. Callbacks holding a raw Core pointer depend on `timers` being a
    // member of Core.
    void Later(std::function<void()> fn) { timers.After(0.0, std::move(fn)); }

    // Accepts or refuses a show at once and queues the event that tells the game. The first
    // matching reason wins: the forced failure, then an ad already shown, then another ad on
    // screen. An empty message means accepted, so each refusal needs a non-empty text. A refusal
    // leaves `shown` alone, so an ad refused because another was on screen can be shown later.
    void Present(std::uint64_t id, std::function<void(const AdReward&)> onReward) {
        auto it = ads.find(id);
        if (it == ads.end()) return;
        AdError error{AdError::ShowFailed, {}};
        if (failShow) error.message = "The ad could not be shown.";
        else if (it->second.shown) error.message = "The ad has already been shown.";
        else if (screen) error.message = "Another ad is on screen.";
        if (!error.message.empty()) {
            Later([this, id, error] { RaiseAdFailed(id, error); });
            return;
        }
        // Set before onOpened is raised, so CanShowAd is false and a second show is refused from
        // this moment.
        it->second.shown = true;
        it->second.onReward = std::move(onReward);
        screen = id;
        Later([this, id] { RaiseAd(id, &FullScreenAd::onOpened); });
    }

    void DestroyAd(std::uint64_t id) {
        ads.erase(id);
        // Keeps `screen` from naming an erased record. An empty optional equals no id, so
        // destroying an ad that is not on screen changes nothing here.
        if (screen == id) screen.reset();
    }

    void LoadBanner(std::uint64_t id, const AdRequest& request) {
        auto it = banners.find(id);
        if (it == banners.end()) return;
        requests.push_back({request.origin, "banner", it->second.unit});
        // Settled when the request is made: a SetFill during the latency affects later loads, not
        // this one.
        const bool filled = fill && !it->second.unit.empty();
        timers.After(options.adsLatency, [this, id, filled] {
            auto found = banners.find(id);
            if (found == banners.end()) return;
            if (!filled) {
                // A failed reload also drops the ad loaded before it, so ClickBanner then answers
                // "no banner".
                found->second.loaded = false;
                auto handler = found->second.view->onLoadFailed;
                if (handler) handler(AdError{AdError::NoFill, "No ad was available for this request."});
                return;
            }
            found->second.loaded = true;
            // Each filled load is a new ad with its own impression, so two loads into a visible
            // view can report two.
            found->second.seen = false;
            RaiseBanner(id, &BannerView::onLoaded);
            // Passes the id because the onLoaded handler may have destroyed the view, which would
            // leave `found` dangling.
            MaybeSeen(id);
        });
    }

    // A loaded banner on screen reports its impression and revenue once.
    void MaybeSeen(std::uint64_t id) {
        auto it = banners.find(id);
        if (it == banners.end() || !it->second.loaded || !it->second.visible || it->second.seen) return;
        // Marked before the event is queued, so a Hide and Show in between cannot queue a second
        // report.
        it->second.seen = true;
        Later([this, id] {
            auto found = banners.find(id);
            if (found == banners.end()) return;
            auto paid = found->second.view->onPaid;
            // 1000 micros is 1000 / 1,000,000, or 0.001 US dollars per impression.
            if (paid) paid(AdValue{1000, "USD"});
            RaiseBanner(id, &BannerView::onImpression);
        });
    }

    // The map runs in ascending id order and ids only grow, so the last match is the newest view:
    // with standard banners 2 and 5, it returns 5.
    const BannerRecord* LatestBanner(BannerKind kind) const {
        const BannerRecord* latest = nullptr;
        for (const auto& [id, record] : banners)
            if (record.kind == kind) latest = &record;
        return latest;
    }
};

// Shared body of the four full-screen kinds; `Base` supplies the interface, and the subclasses add
// just their form of Show.
template <class Base>
class SimulatedAds::FullScreenImpl : public Base {
public:
    FullScreenImpl(std::weak_ptr<Core> core, std::uint64_t id, std::string unit)
        : m_core(std::move(core)), m_id(id), m_unit(std::move(unit)) {}
    // The qualified call names this class's Destroy outright, as virtual dispatch does not reach
    // further-derived overrides during destruction.
    ~FullScreenImpl() override { FullScreenImpl::Destroy(); }

    bool CanShowAd() const override {
        auto core = m_core.lock();
        if (!core) return false;
        auto it = core->ads.find(m_id);
        return it != core->ads.end() && !it->second.shown;
    }
    void Destroy() override {
        if (auto core = m_core.lock()) core->DestroyAd(m_id);
        // Dropping the link makes a second Destroy, such as the destructor's after an explicit
        // one, do nothing; CanShowAd is false from then on.
        m_core.reset();
    }
    const std::string& adUnitId() const override { return m_unit; }
    void SetPlacement(std::string placement) override {
        if (auto core = m_core.lock())
            if (auto it = core->ads.find(m_id); it != core->ads.end()) it->second.placement = std::move(placement);
    }

protected:
    void Present(std::function<void(const AdReward&)> onReward) {
        if (auto core = m_core.lock()) core->Present(m_id, std::move(onReward));
    }

private:
    std::weak_ptr<Core> m_core;
    std::uint64_t m_id;
    std::string m_unit;
};

class SimulatedAds::InterstitialImpl final : public FullScreenImpl<InterstitialAd> {
public:
    using FullScreenImpl::FullScreenImpl;
    // No reward handler is needed: this kind is recorded as not rewarded, so Finish queues no
    // reward for it.
    void Show() override { Present({}); }
};

class SimulatedAds::AppOpenImpl final : public FullScreenImpl<AppOpenAd> {
public:
    using FullScreenImpl::FullScreenImpl;
    void Show() override { Present({}); }
};

class SimulatedAds::RewardedImpl final : public FullScreenImpl<RewardedAd> {
public:
    using FullScreenImpl::FullScreenImpl;
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override { Present(std::move(onUserEarnedReward)); }
};

class SimulatedAds::RewardedInterstitialImpl final : public FullScreenImpl<RewardedInterstitialAd> {
public:
    using FullScreenImpl::FullScreenImpl;
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) override { Present(std::move(onUserEarnedReward)); }
};

class SimulatedAds::BannerImpl final : public BannerView {
public:
    BannerImpl(std::weak_ptr<Core> core, std::uint64_t id) : m_core(std::move(core)), m_id(id) {}
    ~BannerImpl() override { BannerImpl::Destroy(); }

    void LoadAd(const AdRequest& request) override {
        if (auto core = m_core.lock()) core->LoadBanner(m_id, request);
    }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void Destroy() override {
        if (auto core = m_core.lock()) core->banners.erase(m_id);
        m_core.reset();
    }

private:
    void SetVisible(bool visible) {
        auto core = m_core.lock();
        if (!core) return;
        auto it = core->banners.find(m_id);
        if (it == core->banners.end()) return;
        it->second.visible = visible;
        // A banner that loaded while hidden reports its impression here once shown; on hiding,
        // MaybeSeen returns without effect.
        core->MaybeSeen(m_id);
    }
    std::weak_ptr<Core> m_core;
    std::uint64_t m_id;
};

SimulatedAds::SimulatedAds(engine::Engine& engine, const ServiceOptions& options)
    : m_core(std::make_shared<Core>(engine, options)) {}

SimulatedAds::~SimulatedAds() = default;

// The flag is just recorded for eventsOnMainThread(); event delivery does not depend on it.
void SimulatedAds::SetEventsOnMainThread(bool onMainThread) { m_core->eventsOnMainThread = onMainThread; }

void SimulatedAds::Initialize(InitCallback done) {
    // Counted before the early return, so calls that will never complete are included.
    ++m_core->initializeCalls;
    if (m_core->options.adsInitNever || !done) return;
    m_core->Later([done = std::move(done)] {
        InitializationStatus status;
        status.adapters["simulated"] = true;
        // `status` lives on this callback's stack, so the receiver must copy what it wants to
        // keep.
        done(&status);
    });
}

std::unique_ptr<BannerView> SimulatedAds::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition) {
    const std::uint64_t id = m_core->nextId++;
    auto view = std::make_unique<BannerImpl>(m_core, id);
    Core::BannerRecord record;
    record.view = view.get();
    if (size == AdSize::Banner()) record.kind = BannerKind::Standard;
    else if (size == AdSize::MediumRectangle()) record.kind = BannerKind::Rect;
    record.unit = adUnitId;
    m_core->banners.emplace(id, std::move(record));
    return view;
}

// Common path of the four full-screen loads: `Impl` is the class to build, `Ad` the interface the
// callback receives. `kind` is kept as a bare pointer through the latency, so it must be a string
// literal or live as long.
template <class Impl, class Ad>
void SimulatedAds::Load(const char* kind, const std::string& adUnitId, const AdRequest& request, LoadCallback<Ad> done) {
    Core& core = *m_core;
    core.requests.push_back({request.origin, kind, adUnitId});
    // The ad server answers as it is set when the request reaches it.
    const bool filled = core.fill && !adUnitId.empty();
    const bool rewarded = std::is_base_of_v<RewardedAd, Impl> || std::is_base_of_v<RewardedInterstitialAd, Impl>;
    // A shared pointer here would form a cycle, as Core owns the timers that own this callback.
    std::weak_ptr<Core> weak = m_core;
    core.timers.After(core.options.adsLatency, [weak, kind, adUnitId, filled, rewarded, done = std::move(done)] {
        auto c = weak.lock();
        if (!c || !done) return;
        if (!filled) {
            const AdError error = adUnitId.empty() ? AdError{AdError::InvalidRequest, "The ad unit is empty."}
                                                   : AdError{AdError::NoFill, "No ad was available for this request."};
            done(nullptr, &error);
            return;
        }
        const std::uint64_t id = c->nextId++;
        auto ad = std::make_unique<Impl>(weak, id, adUnitId);
        Core::AdRecord record;
        record.ad = ad.get();
        record.kind = kind;
        record.unit = adUnitId;
        record.rewarded = rewarded;
        // Recorded before `done` runs, so the callback can already set a placement or show the ad.
        c->ads.emplace(id, std::move(record));
        done(std::move(ad), nullptr);
    });
}

void SimulatedAds::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                      LoadCallback<InterstitialAd> done) {
    Load<InterstitialImpl>("interstitial", adUnitId, request, std::move(done));
}
void SimulatedAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) {
    Load<RewardedImpl>("rewarded", adUnitId, request, std::move(done));
}
void SimulatedAds::LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                              LoadCallback<RewardedInterstitialAd> done) {
    Load<RewardedInterstitialImpl>("rewardedinterstitial", adUnitId, request, std::move(done));
}
void SimulatedAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> done) {
    Load<AppOpenImpl>("appopen", adUnitId, request, std::move(done));
}

bool SimulatedAds::eventsOnMainThread() const { return m_core->eventsOnMainThread; }
int SimulatedAds::initializeCalls() const { return m_core->initializeCalls; }

std::vector<SimulatedAds::Request> SimulatedAds::DrainRequests() {
    std::vector<Request> out;
    out.swap(m_core->requests);
    return out;
}

std::size_t SimulatedAds::liveAds() const { return m_core->ads.size(); }

std::optional<SimulatedAds::ScreenAd> SimulatedAds::Screen() const {
    if (!m_core->screen) return std::nullopt;
    const auto& record = m_core->ads.at(*m_core->screen);
    return ScreenAd{record.placement, record.kind, record.unit};
}

bool SimulatedAds::Finish() {
    Core& core = *m_core;
    if (!core.screen) return false;
    const std::uint64_t id = *core.screen;
    // Cleared before the events go out, so an onClosed handler can show another ad at once.
    core.screen.reset();
    // The reward is queued ahead of the close, the order RewardedInterstitialAd promises. If the
    // ad is destroyed before the event fires, the reward is dropped too.
    if (core.ads.at(id).rewarded) core.Later([c = &core, id] { c->RaiseReward(id); });
    core.Later([c = &core, id] { c->RaiseAd(id, &FullScreenAd::onClosed); });
    return true;
}

bool SimulatedAds::CloseEarly() {
    Core& core = *m_core;
    if (!core.screen) return false;
    const std::uint64_t id = *core.screen;
    core.screen.reset();
    core.Later([c = &core, id] { c->RaiseAd(id, &FullScreenAd::onClosed); });
    return true;
}

void SimulatedAds::SetFailShow(bool failShow) { m_core->failShow = failShow; }
void SimulatedAds::SetFill(bool fill) { m_core->fill = fill; }

SimulatedAds::BannerState SimulatedAds::Banner(BannerKind kind) const {
    const Core::BannerRecord* record = m_core->LatestBanner(kind);
    if (!record) return BannerState::None;
    return record->visible ? BannerState::Shown : BannerState::Hidden;
}

// Checks the banner now but raises the events later; `error` is written only on failure and may be
// null.
bool SimulatedAds::ClickBanner(BannerKind kind, std::string* error) {
    Core& core = *m_core;
    const Core::BannerRecord* record = core.LatestBanner(kind);
    const char* problem = nullptr;
    if (!record) problem = "no banner";
    else if (!record->visible) problem = "banner hidden";
    else if (!record->loaded) problem = "no banner";  // an empty view shows nothing to tap
    if (problem) {
        if (error) *error = problem;
        return false;
    }
    // LatestBanner gives a record without its key, so the id is found by address. The queued
    // events need the id, because the view may be gone by then or be destroyed by its onClicked
    // handler.
    std::uint64_t id = 0;
    for (const auto& [key, r] : core.banners)
        if (&r == record) id = key;
    core.Later([c = &core, id] {
        c->RaiseBanner(id, &BannerView::onClicked);
        c->RaiseBanner(id, &BannerView::onFullScreenOpened);
    });
    return true;
}

} // namespace services
