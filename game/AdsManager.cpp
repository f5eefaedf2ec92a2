/*
 * Loads, holds and shows the game's ads: two banners, five full-screen slots and one app-open ad.
 * Start settles which manager is the single instance, sets up the services, then requests the
 * app-open ad and, seconds later, the banners; a full-screen slot is filled on request, for
 * example by a show that finds nothing ready. Such an ad passes through RequestSlot, its handlers,
 * Showing and Show, and its close leads through Gone to a new request. m_adsUp lists the slot ads
 * on screen, isShowingAd does that for the app-open ad, and NotShowAppOpenAd makes the next
 * app-open attempt skip itself.
 */
#include "game/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>

#include "game/Script/Coins.h"
#include "game/Script/DinoSelection.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "services/ServiceLocator.h"
#include "services/analytics/AnalyticsService.h"
#include "engine/CharConv.h"

namespace {

// The advertising service maker's published test units.
constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
// Shared by all three interstitial slots in test mode, so their unit ids do not tell them apart
// there.
constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestRewardedInterstitialUnit = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kTestAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";

// A reward amount in the shortest form that reads back the same: 10, 0.5.
std::string AmountText(double amount) {
    char buf[64];
    // r.ptr marks the end of the written text, so the string is built from that range and needs no
    // terminator in buf.
    auto r = engine::ToChars(buf, buf + sizeof buf, amount);
    return std::string(buf, r.ptr);
}

// How the member registry shows an ad the manager holds.
std::string Held(const services::FullScreenAd* ad, const char* kind) {
    // Gives the kind, a space and the unit id, or "none" for an empty slot.
    return ad ? std::string(kind) + " " + ad->adUnitId() : std::string("none");
}

// A click on either banner keeps the next app-open ad off the screen; the
// other banner events need nothing.
void ListenForClicks(services::BannerView& view, engine::Handle<AdsManager> self) {
    view.onLoaded = [] {};
    view.onLoadFailed = [](const services::AdError&) {};
    view.onPaid = [](const services::AdValue&) {};
    view.onImpression = [] {};
    // Holds a handle, so a click that arrives after the manager is gone sets nothing.
    view.onClicked = [self] {
        if (AdsManager* m = self.get()) m->NotShowAppOpenAd = true;
    };
    view.onFullScreenOpened = [] {};
}

} // namespace

// Copies the settings only. The ads, the on-screen list, the dependency check and the run-time
// flags keep their defaults, so a copy never shares an ad with its original or destroys one of its
// ads.
AdsManager::AdsManager(const AdsManager& other)
    : Behaviour(other),
      isShowTestAds(other.isShowTestAds),
      bannerAdUnitId(other.bannerAdUnitId),
      bannerAdPosition(other.bannerAdPosition),
      rectBannerAdUnitId(other.rectBannerAdUnitId),
      rectBannerAdPosition(other.rectBannerAdPosition),
      nonVideoInterstitialAdUnitId(other.nonVideoInterstitialAdUnitId),
      nonVideoInterstitialAdUnitId2(other.nonVideoInterstitialAdUnitId2),
      videoInterstitialAdUnitId(other.videoInterstitialAdUnitId),
      rewardedAdUnitId(other.rewardedAdUnitId),
      rewardedInterstitialAdUnitId(other.rewardedInterstitialAdUnitId),
      appOpenAdUnitId(other.appOpenAdUnitId) {}

AdsManager::~AdsManager() {
    // Repeated from OnDestroy for a manager that is destroyed without it: the worker callback
    // captured a bare this.
    if (m_dependencyCheck) m_dependencyCheck->Cancel();
}

// ---------------------------------------------------------------------------
// Start-up and analytics

void AdsManager::Start() {
    // There are three cases: an empty Instance is claimed, another manager in it makes this one
    // leave before it touches any service, and an Instance that is already this one simply goes
    // on.
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        // A manager of a later scene: the first one stays the only one.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());

    // Must come before the requests below, since each request reads its unit id at the moment it
    // is made.
    if (isShowTestAds) {
        bannerAdUnitId = kTestBannerUnit;
        rectBannerAdUnitId = kTestBannerUnit;
        nonVideoInterstitialAdUnitId = kTestInterstitialUnit;
        nonVideoInterstitialAdUnitId2 = kTestInterstitialUnit;
        videoInterstitialAdUnitId = kTestInterstitialUnit;
        rewardedAdUnitId = kTestRewardedUnit;
        rewardedInterstitialAdUnitId = kTestRewardedInterstitialUnit;
        appOpenAdUnitId = kTestAppOpenUnit;
    }

    if (services::AdsService* ads = services::ServiceLocator::Ads()) {
        // Every slot and flag below is touched on the main thread only.
        ads->SetEventsOnMainThread(true);
        engine::Handle<AdsManager> self(this);
        // The requests below do not wait for this callback. A null status leaves _isInitialized as
        // it was.
        ads->Initialize([self](const services::InitializationStatus* status) {
            if (AdsManager* m = self.get(); m && status) m->_isInitialized = true;
        });
    } else {
        engine::Log::Error("ads", "no advertising service in this run");
    }

    StartDependencyCheck();
    RequestAppOpenAd();
    StartSequence(DelayAds(), "DelayAds");
}

void AdsManager::StartDependencyCheck() {
    services::AnalyticsService* analytics = services::ServiceLocator::Analytics();
    if (!analytics) return;
    // A check that throws is logged and goes no further, so Start still requests its ads.
    try {
        // The callback captures a bare this instead of a handle, so the returned check is kept for
        // OnDestroy and the destructor to cancel.
        m_dependencyCheck = analytics->CheckAndFixDependenciesAsync([this, analytics](services::DependencyStatus status) {
            // Worker thread: the status and the log, nothing else.
            const int code = static_cast<int>(status);
            // Stored here on the worker thread and loaded by LogEvent, which sends events only
            // while the code is 0.
            dependencyStatus.store(code);
            if (code == 0) {
                analytics->DefaultApp();
            } else {
                engine::Log::Error(std::string("Could not resolve all Telvane dependencies: ") +
                                   services::DependencyStatusName(code));
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Exception Generated") + e.what());
    } catch (...) {
        engine::Log::Info("Exception Generated");
    }
}

engine::Sequence AdsManager::DelayAds() {
    // Counted from the start of the sequence, the standard banner is requested at 2 seconds and
    // the rectangle at 2 + 2 = 4. Until a view exists, the banner show methods do nothing.
    co_await engine::Wait(2.0f);
    RequestBannerAd();
    co_await engine::Wait(2.0f);
    RequestRectBannerAd();
}

void AdsManager::OnDestroy() {
    if (m_dependencyCheck) m_dependencyCheck->Cancel();
    // The entries are plain addresses of the ads destroyed below, so they must not outlive them.
    m_adsUp.clear();
    // Serves banner views and full-screen ads alike: an empty slot is skipped, and Destroy is
    // called on the ad before its owner lets go of it.
    auto destroy = [](auto& ad) {
        if (ad) ad->Destroy();
        ad.reset();
    };
    destroy(_bannerView);
    destroy(_rectBannerView);
    destroy(_nonVideoInterstitialAd);
    destroy(_nonVideoInterstitialAd2);
    destroy(_videoInterstitialAd);
    destroy(_rewardedAd);
    destroy(_rewardedInterstitialAd);
    destroy(_appOpenAd);
}

void AdsManager::LogEvent(std::string name) {
    // While the status is anything but 0, events are dropped, not queued for later.
    if (dependencyStatus.load() != 0) return;
    services::AnalyticsService* analytics = services::ServiceLocator::Analytics();
    if (!analytics) return;
    try {
        analytics->LogEvent(name);
    } catch (...) {
        // Dropped without a line: an analytics failure never shows.
    }
}

// ---------------------------------------------------------------------------
// Full-screen slots

template <class Ad>
void AdsManager::RequestSlot(Slot<Ad> slot, const std::string& unit, const char* operation, const char* field,
                             Registration<Ad> registerHandlers,
                             void (services::AdsService::*load)(const std::string&, const services::AdRequest&,
                                                                services::AdsService::LoadCallback<Ad>)) {
    // Shared by the five full-screen slots; the member pointers say which field to fill, which
    // handlers to attach and which service method loads. An ad that is held but not on screen is
    // destroyed before the new load starts, even if it was ready, so the slot stays empty until
    // the load completes.
    if (auto& old = this->*slot) {
        if (OnScreen(old.get())) {
            // The close loads the slot again; until then its ad stays.
            HoldRequest(old.get());
            return;
        }
        old->Destroy();
        old.reset();
    }
    services::AdsService* ads = services::ServiceLocator::Ads();
    if (!ads) return;
    services::AdRequest request;
    request.origin = operation;
    // The callback copies all it needs, as it may run after this call has returned, and the handle
    // yields null once the manager is gone.
    engine::Handle<AdsManager> self(this);
    (ads->*load)(unit, request, [self, slot, field, registerHandlers](std::unique_ptr<Ad> ad, const services::AdError* error) {
        AdsManager* m = self.get();
        // A failed load: no log line, no retry; the slot stays empty.
        if (!m || !ad || error) return;
        // NOTE: two requests in a row both load; the ad that completes last
        // stays, and the one it replaces is destroyed, not dropped. An ad on
        // screen is the exception: it stays, and the newcomer goes, since the
        // close loads a fresh one anyway.
        if (auto& held = m->*slot) {
            // For example, loads A and B are both under way, A arrives and is shown, then B
            // arrives. A is on screen, so B is destroyed, and A's close requests the next ad.
            if (m->OnScreen(held.get())) {
                // The mark matters if the show of the held ad fails: Gone then returns true and
                // the slot is requested again after all.
                m->HoldRequest(held.get());
                ad->Destroy();
                return;
            }
            held->Destroy();
        }
        ad->SetPlacement(field);
        // The ad keeps its address through the move, but the local pointer is empty afterwards, so
        // the handlers must be given the ad from the slot.
        m->*slot = std::move(ad);
        (m->*registerHandlers)(*(m->*slot));
    });
}

// The three interstitial requests use the same service method; only the unit id decides which sort
// of ad comes back. Each must pass the registration of its own slot, or a close would refill
// another one.
void AdsManager::RequestNonVideoInterstitialAd() {
    RequestSlot<services::InterstitialAd>(&AdsManager::_nonVideoInterstitialAd, nonVideoInterstitialAdUnitId,
                                          "RequestNonVideoInterstitialAd", "_nonVideoInterstitialAd",
                                          &AdsManager::RegisterNonVideoInterstitialEventHandlers,
                                          &services::AdsService::LoadInterstitialAd);
}
void AdsManager::RequestNonVideoInterstitialAd2() {
    RequestSlot<services::InterstitialAd>(&AdsManager::_nonVideoInterstitialAd2, nonVideoInterstitialAdUnitId2,
                                          "RequestNonVideoInterstitialAd2", "_nonVideoInterstitialAd2",
                                          &AdsManager::RegisterNonVideoInterstitialEventHandlers2,
                                          &services::AdsService::LoadInterstitialAd);
}
void AdsManager::RequestVideoInterstitialAd() {
    RequestSlot<services::InterstitialAd>(&AdsManager::_videoInterstitialAd, videoInterstitialAdUnitId,
                                          "RequestVideoInterstitialAd", "_videoInterstitialAd",
                                          &AdsManager::RegisterVideoInterstitialEventHandlers,
                                          &services::AdsService::LoadInterstitialAd);
}
// A rewarded interstitial is an ad type of its own, so the slot, the handlers and the load method
// all have to be of that type.
void AdsManager::RequestRewardedInterstitialAd() {
    RequestSlot<services::RewardedInterstitialAd>(&AdsManager::_rewardedInterstitialAd, rewardedInterstitialAdUnitId,
                                                  "RequestRewardedInterstitialAd", "_rewardedInterstitialAd",
                                                  &AdsManager::RegisterRewardedInterstitialAdEventHandlers,
                                                  &services::AdsService::LoadRewardedInterstitialAd);
}
void AdsManager::RequestRewardedAd() {
    RequestSlot<services::RewardedAd>(&AdsManager::_rewardedAd, rewardedAdUnitId, "RequestRewardedAd", "_rewardedAd",
                                      &AdsManager::RegisterRewardedAdEventHandlers,
                                      &services::AdsService::LoadRewardedAd);
}

// Every full-screen slot loads itself again as soon as its ad closes. Opened
// needs nothing, and a failed show keeps the ad: no log line, and no reload
// unless a request for the slot came while the show was under way.
template <class Ad>
void AdsManager::ReloadOnClose(Ad& ad, void (AdsManager::*request)()) {
    engine::Handle<AdsManager> self(this);
    // Serves only as a key into m_adsUp; Gone compares the address and never reads the ad through
    // it.
    const services::FullScreenAd* which = &ad;
    ad.onOpened = [] {};
    ad.onClosed = [self, which, request] {
        if (AdsManager* m = self.get()) {
            // Must run before the request: while the ad still counts as on screen, RequestSlot
            // would only mark a waiting request and return, and the slot would not be loaded
            // again.
            m->Gone(which);
            (m->*request)();
        }
    };
    ad.onFailedToShow = [self, which, request](const services::AdError&) {
        // Gone is needed here even when no reload follows, because it takes the ad off the list.
        // An ad left there would make later requests for its slot wait for a close.
        if (AdsManager* m = self.get(); m && m->Gone(which)) (m->*request)();
    };
}

// Each of these registrations names the request of its own slot, so a closing ad refills the slot
// it came from.
void AdsManager::RegisterNonVideoInterstitialEventHandlers(services::InterstitialAd& ad) {
    ReloadOnClose(ad, &AdsManager::RequestNonVideoInterstitialAd);
}
void AdsManager::RegisterNonVideoInterstitialEventHandlers2(services::InterstitialAd& ad) {
    ReloadOnClose(ad, &AdsManager::RequestNonVideoInterstitialAd2);
}
void AdsManager::RegisterVideoInterstitialEventHandlers(services::InterstitialAd& ad) {
    ReloadOnClose(ad, &AdsManager::RequestVideoInterstitialAd);
}
void AdsManager::RegisterRewardedAdEventHandlers(services::RewardedAd& ad) {
    ReloadOnClose(ad, &AdsManager::RequestRewardedAd);
}
void AdsManager::RegisterRewardedInterstitialAdEventHandlers(services::RewardedInterstitialAd& ad) {
    ReloadOnClose(ad, &AdsManager::RequestRewardedInterstitialAd);
}

void AdsManager::Showing(const services::FullScreenAd& ad) {
    // Called before Show, so a close or failure reported from within Show already finds its entry.
    // An ad is listed at most once, which is why a single erase in Gone is enough.
    if (!OnScreen(&ad)) m_adsUp.push_back({&ad, false});
}

bool AdsManager::OnScreen(const services::FullScreenAd* ad) const {
    return std::any_of(m_adsUp.begin(), m_adsUp.end(), [ad](const AdUp& up) { return up.ad == ad; });
}

void AdsManager::HoldRequest(const services::FullScreenAd* ad) {
    // An ad that is not listed is ignored. Several requests during one show set the same mark and
    // so lead to one reload.
    for (AdUp& up : m_adsUp)
        if (up.ad == ad) up.requestWaiting = true;
}

bool AdsManager::Gone(const services::FullScreenAd* ad) {
    // Takes the ad off the list and tells whether a request was held back meanwhile. An unlisted
    // ad gives false, the same as one with no request waiting.
    const auto it = std::find_if(m_adsUp.begin(), m_adsUp.end(), [ad](const AdUp& up) { return up.ad == ad; });
    if (it == m_adsUp.end()) return false;
    // Read before the erase, which invalidates the iterator.
    const bool waiting = it->requestWaiting;
    m_adsUp.erase(it);
    return waiting;
}

bool AdsManager::isNonVideoInterstitialAdLoaded() const {
    // An empty slot and a held ad that cannot be shown both count as not loaded. The show methods
    // then request the slot, which replaces such an ad unless it is on screen.
    return _nonVideoInterstitialAd && _nonVideoInterstitialAd->CanShowAd();
}
bool AdsManager::isNonVideoInterstitialAdLoaded2() const {
    return _nonVideoInterstitialAd2 && _nonVideoInterstitialAd2->CanShowAd();
}
bool AdsManager::isVideoInterstitialAdLoaded() const { return _videoInterstitialAd && _videoInterstitialAd->CanShowAd(); }
bool AdsManager::isRewardedInterstitialAdLoaded() const {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd();
}
bool AdsManager::isRewardedAdLoaded() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

void AdsManager::ShowNonVideoInterstitialAd() {
    if (isNonVideoInterstitialAdLoaded()) {
        // Set for every full-screen ad shown from a slot; the next run of ShowAppOpenAd sees it,
        // skips its ad and clears it.
        NotShowAppOpenAd = true;
        Showing(*_nonVideoInterstitialAd);
        _nonVideoInterstitialAd->Show();
    } else {
        RequestNonVideoInterstitialAd();
        // The video interstitial takes the turn while this slot loads for a later one. If it is
        // not ready either, both slots are loading and nothing is shown now.
        ShowVideoInterstitialAd();
    }
}

void AdsManager::ShowNonVideoInterstitialAd2() {
    if (isNonVideoInterstitialAdLoaded2()) {
        NotShowAppOpenAd = true;
        Showing(*_nonVideoInterstitialAd2);
        _nonVideoInterstitialAd2->Show();
    } else {
        // There is no fallback here, unlike in the first non-video slot: this call shows nothing
        // and only loads.
        RequestNonVideoInterstitialAd2();
    }
}

void AdsManager::ShowVideoInterstitialAd() {
    if (isVideoInterstitialAdLoaded()) {
        NotShowAppOpenAd = true;
        Showing(*_videoInterstitialAd);
        _videoInterstitialAd->Show();
    } else {
        // The ad is not shown when it arrives; a later call has to ask for it.
        RequestVideoInterstitialAd();
    }
}

void AdsManager::ShowRewardedInterstitialAd() {
    if (isRewardedInterstitialAdLoaded()) {
        NotShowAppOpenAd = true;
        Showing(*_rewardedInterstitialAd);
        engine::Handle<AdsManager> self(this);
        // Coins are paid from this callback alone; the close handler only reloads the slot, so an
        // ad closed without a reward pays nothing.
        _rewardedInterstitialAd->Show([self](const services::AdReward& reward) {
            AdsManager* m = self.get();
            if (!m) return;
            // The amount and type reported by the service are only logged; GrantReward pays
            // kRewardCoins whatever they say.
            engine::Log::Info("Rewarded ad granted a reward: " + AmountText(reward.amount) + " " + reward.type);
            m->GrantReward();
        });
    } else {
        RequestRewardedInterstitialAd();
    }
}

void AdsManager::ShowRewardedAd() {
    if (isRewardedAdLoaded()) {
        NotShowAppOpenAd = true;
        Showing(*_rewardedAd);
        engine::Handle<AdsManager> self(this);
        _rewardedAd->Show([self](const services::AdReward&) {
            if (AdsManager* m = self.get()) m->GrantReward();
        });
    } else {
        RequestRewardedAd();
        // The rewarded interstitial steps in and pays the same coins. If it is not ready either,
        // both slots are loading and this call leads to no reward.
        ShowRewardedInterstitialAd();
    }
}

void AdsManager::GrantReward() {
    // The payment does not depend on the shop; the label is refreshed only if a shop and its label
    // exist at this moment.
    const std::int32_t balance = game::PayCoins(kRewardCoins);
    if (DinoSelection* shop = DinoSelection::Instance.get())
        if (engine::Label* label = shop->TotalEarning.get()) label->text = std::to_string(balance);
}

// ---------------------------------------------------------------------------
// Banners

void AdsManager::RequestBannerAd() {
    // The old view goes first, even when no service is there to create another. As the new view
    // starts hidden, a request made while the banner is visible takes it off the screen until the
    // next ShowBannerAd.
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    services::AdsService* ads = services::ServiceLocator::Ads();
    if (!ads) return;
    _bannerView = ads->CreateBannerView(bannerAdUnitId, services::AdSize::Banner(), bannerAdPosition);
    // Attached before LoadAd, so that no event of this load comes before its listener.
    ListenToBannerAdEvents();
    services::AdRequest request;
    request.origin = "RequestBannerAd";
    _bannerView->LoadAd(request);
    // Invisible until a show asks for it, even once its ad has loaded.
    _bannerView->Hide();
}

void AdsManager::RequestRectBannerAd() {
    // Takes the same steps in the same order as RequestBannerAd, with the medium rectangle size
    // and its own unit and position.
    if (_rectBannerView) {
        _rectBannerView->Destroy();
        _rectBannerView.reset();
    }
    services::AdsService* ads = services::ServiceLocator::Ads();
    if (!ads) return;
    _rectBannerView = ads->CreateBannerView(rectBannerAdUnitId, services::AdSize::MediumRectangle(), rectBannerAdPosition);
    ListenToRectBannerAdEvents();
    services::AdRequest request;
    request.origin = "RequestRectBannerAd";
    _rectBannerView->LoadAd(request);
    _rectBannerView->Hide();
}

// Needs an existing view, as the pointer is dereferenced unchecked; RequestBannerAd calls this
// right after creating it. The rectangle version below has the same precondition.
void AdsManager::ListenToBannerAdEvents() { ListenForClicks(*_bannerView, engine::Handle<AdsManager>(this)); }
void AdsManager::ListenToRectBannerAdEvents() { ListenForClicks(*_rectBannerView, engine::Handle<AdsManager>(this)); }

// A missing view is not requested here, unlike in the full-screen show methods, so an early call
// is lost and not made up for later.
void AdsManager::ShowBannerAd() {
    if (_bannerView) _bannerView->Show();
}
void AdsManager::HideBannerAd() {
    if (_bannerView) _bannerView->Hide();
}
void AdsManager::ShowRectBannerAd() {
    if (_rectBannerView) _rectBannerView->Show();
}
void AdsManager::HideRectBannerAd() {
    if (_rectBannerView) _rectBannerView->Hide();
}

// ---------------------------------------------------------------------------
// App-open ad

void AdsManager::RequestAppOpenAd() {
    // An app-open ad on screen stays; its close or failed show loads again.
    if (_appOpenAd && isShowingAd) return;
    // Past the check above, a held ad is not on screen, so it is given up here whether or not it
    // was ready.
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    services::AdsService* ads = services::ServiceLocator::Ads();
    if (!ads) return;
    services::AdRequest request;
    request.origin = "RequestAppOpenAd";
    engine::Handle<AdsManager> self(this);
    ads->LoadAppOpenAd(appOpenAdUnitId, request,
                       [self](std::unique_ptr<services::AppOpenAd> ad, const services::AdError* error) {
                           AdsManager* m = self.get();
                           if (!m) return;
                           if (!ad || error) {
                               // No retry: the run goes on without an app-open ad.
                               engine::Log::Info("app open ad failed to load an ad with error : " +
                                                 (error ? error->message : std::string()));
                               return;
                           }
                           if (m->_appOpenAd) {
                               // This can be true although it was checked at the request: with two
                               // loads under way, the first may have arrived and been shown before
                               // the second completes. The newcomer then goes, as the close
                               // requests another.
                               if (m->isShowingAd) {
                                   ad->Destroy();
                                   return;
                               }
                               // No reset is needed, since the move below replaces the old
                               // pointer.
                               m->_appOpenAd->Destroy();
                           }
                           ad->SetPlacement("_appOpenAd");
                           m->_appOpenAd = std::move(ad);
                           m->RegisterAppOpenEventHandlers(*m->_appOpenAd);
                       });
}

void AdsManager::RegisterAppOpenEventHandlers(services::AppOpenAd& ad) {
    engine::Handle<AdsManager> self(this);
    ad.onOpened = [] {};
    ad.onClosed = [self] {
        if (AdsManager* m = self.get()) {
            // Cleared before the request, which would otherwise return at its first check and
            // leave the used ad in the slot.
            m->isShowingAd = false;
            m->RequestAppOpenAd();
        }
    };
    ad.onFailedToShow = [self](const services::AdError&) {
        if (AdsManager* m = self.get()) {
            // Unlike in the other full-screen slots, an ad that failed to show is always replaced,
            // not kept for another try.
            m->isShowingAd = false;
            m->RequestAppOpenAd();
        }
    };
}

bool AdsManager::IsAppOpenAdAvailable() const { return _appOpenAd && _appOpenAd->CanShowAd(); }

// Returns before anything is decided; the checks run 0.1 seconds later, inside the sequence.
void AdsManager::ShowOpenAppNew() { StartSequence(ShowAppOpenAd(), "ShowAppOpenAd"); }

engine::Sequence AdsManager::ShowAppOpenAd() {
    // Waiting before the checks lets a click or another ad within this 0.1 seconds still count
    // against the attempt.
    co_await engine::Wait(0.1f);
    // Any one of these conditions ends the attempt and uses up NotShowAppOpenAd, even when no ad
    // was ready anyway. For example, after an interstitial the first attempt is skipped, and a
    // second one shows the ad if it is ready and no other full-screen ad or banner click has set
    // the flag again.
    if (!_appOpenAd || !_appOpenAd->CanShowAd() || isShowingAd || NotShowAppOpenAd) {
        // This attempt is the one that was to be skipped.
        NotShowAppOpenAd = false;
        co_return;
    }
    if (IsAppOpenAdAvailable()) {
        engine::Log::Info("Showing app open ad.");
        // Set before Show, so that a close or failure reported from within Show clears it and it
        // is not left true afterwards.
        isShowingAd = true;
        _appOpenAd->Show();
    } else {
        engine::Log::Info("App open ad is not ready yet.");
        RequestAppOpenAd();
    }
}

// ---------------------------------------------------------------------------

void AdsManager::Describe() {
    // Ads and banner views are registered as text computed on each read, not as the objects
    // themselves. The slot names here, such as "_rewardedAd", are also the placements given to the
    // ads, and the request names are also the origins of the load requests, so a rename has to be
    // made in both places to keep them matching.
    engine::Describe<AdsManager>("AdsManager")
        .Property("dependencyStatus", [](const AdsManager& m) { return m.dependencyStatus.load(); })
        .Published("Instance", &AdsManager::Instance)
        .Field("isShowTestAds", &AdsManager::isShowTestAds)
        .Field("bannerAdUnitId", &AdsManager::bannerAdUnitId)
        .Field("bannerAdPosition", &AdsManager::bannerAdPosition)
        .Property("_bannerView", [](const AdsManager& m) { return std::string(m._bannerView ? "banner" : "none"); })
        .Field("rectBannerAdUnitId", &AdsManager::rectBannerAdUnitId)
        .Field("rectBannerAdPosition", &AdsManager::rectBannerAdPosition)
        .Property("_rectBannerView", [](const AdsManager& m) { return std::string(m._rectBannerView ? "banner" : "none"); })
        .Field("nonVideoInterstitialAdUnitId", &AdsManager::nonVideoInterstitialAdUnitId)
        .Property("_nonVideoInterstitialAd",
                  [](const AdsManager& m) { return Held(m._nonVideoInterstitialAd.get(), "interstitial"); })
        .Field("nonVideoInterstitialAdUnitId2", &AdsManager::nonVideoInterstitialAdUnitId2)
        .Property("_nonVideoInterstitialAd2",
                  [](const AdsManager& m) { return Held(m._nonVideoInterstitialAd2.get(), "interstitial"); })
        .Field("videoInterstitialAdUnitId", &AdsManager::videoInterstitialAdUnitId)
        .Property("_videoInterstitialAd",
                  [](const AdsManager& m) { return Held(m._videoInterstitialAd.get(), "interstitial"); })
        .Field("rewardedAdUnitId", &AdsManager::rewardedAdUnitId)
        .Property("_rewardedAd", [](const AdsManager& m) { return Held(m._rewardedAd.get(), "rewarded"); })
        .Field("rewardedInterstitialAdUnitId", &AdsManager::rewardedInterstitialAdUnitId)
        .Property("_rewardedInterstitialAd",
                  [](const AdsManager& m) { return Held(m._rewardedInterstitialAd.get(), "rewardedinterstitial"); })
        .Field("appOpenAdUnitId", &AdsManager::appOpenAdUnitId)
        .Property("_appOpenAd", [](const AdsManager& m) { return Held(m._appOpenAd.get(), "appopen"); })
        .Field("_isInitialized", &AdsManager::_isInitialized)
        .Field("NotShowAppOpenAd", &AdsManager::NotShowAppOpenAd)
        .Field("isShowingAd", &AdsManager::isShowingAd)
        .Operation("LogEvent", &AdsManager::LogEvent)
        .Operation("RequestNonVideoInterstitialAd", &AdsManager::RequestNonVideoInterstitialAd)
        .Operation("ShowNonVideoInterstitialAd", &AdsManager::ShowNonVideoInterstitialAd)
        .Property("isNonVideoInterstitialAdLoaded", [](const AdsManager& m) { return m.isNonVideoInterstitialAdLoaded(); })
        .Operation("RequestNonVideoInterstitialAd2", &AdsManager::RequestNonVideoInterstitialAd2)
        .Operation("ShowNonVideoInterstitialAd2", &AdsManager::ShowNonVideoInterstitialAd2)
        .Property("isNonVideoInterstitialAdLoaded2",
                  [](const AdsManager& m) { return m.isNonVideoInterstitialAdLoaded2(); })
        .Operation("RequestVideoInterstitialAd", &AdsManager::RequestVideoInterstitialAd)
        .Operation("ShowVideoInterstitialAd", &AdsManager::ShowVideoInterstitialAd)
        .Property("isVideoInterstitialAdLoaded", [](const AdsManager& m) { return m.isVideoInterstitialAdLoaded(); })
        .Operation("RequestRewardedInterstitialAd", &AdsManager::RequestRewardedInterstitialAd)
        .Operation("ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd)
        .Property("isRewardedInterstitialAdLoaded",
                  [](const AdsManager& m) { return m.isRewardedInterstitialAdLoaded(); })
        .Operation("RequestRewardedAd", &AdsManager::RequestRewardedAd)
        .Operation("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .Property("isRewardedAdLoaded", [](const AdsManager& m) { return m.isRewardedAdLoaded(); })
        .Operation("GrantReward", &AdsManager::GrantReward)
        .Operation("RequestBannerAd", &AdsManager::RequestBannerAd)
        .Operation("ShowBannerAd", &AdsManager::ShowBannerAd)
        .Operation("HideBannerAd", &AdsManager::HideBannerAd)
        .Operation("RequestRectBannerAd", &AdsManager::RequestRectBannerAd)
        .Operation("ShowRectBannerAd", &AdsManager::ShowRectBannerAd)
        .Operation("HideRectBannerAd", &AdsManager::HideRectBannerAd)
        .Operation("RequestAppOpenAd", &AdsManager::RequestAppOpenAd)
        .Property("IsAppOpenAdAvailable", [](const AdsManager& m) { return m.IsAppOpenAdAvailable(); })
        .Operation("ShowOpenAppNew", &AdsManager::ShowOpenAppNew);
}
