/*
 * Moves the menu between its panels: a button handler changes what is visible at once and starts a
 * sequence that finishes the move after a fixed wait. The panels' active flags are the only record
 * of where the player is, so each handler and its sequence must agree on which overlay they use.
 * Ad loading runs beside this as one chain begun in Start, and the two ad operations only ask the
 * manager to show what it has.
 */
#include "game/Script/MenuManager.h"

#include "game/AdsManager.h"
#include "game/Script/SceneRefs.h"
#include "engine/Application.h"
#include "engine/Registry.h"

namespace {
// All five panel sequences share this wait, so a change here alters every panel move alike.
constexpr float kPanelWait = 3.0f;  // seconds, scaled
// The wait comes before each request, so the five slots are checked about 2, 4, 6, 8 and 10
// seconds after Start.
constexpr float kAdStepWait = 2.0f;  // seconds, scaled
} // namespace

void MenuManager::Start() {
    // The sequence begins with a wait, so the banner below is asked for before any full-screen
    // request.
    StartSequence(DelayAds(), "DelayAds");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBannerAd();
}

// One pass over the five full-screen slots, 2 s apart; a slot that holds an
// ad is left alone. The manager is looked up at each step: a missing one
// skips that step only.
engine::Sequence MenuManager::DelayAds() {
    co_await engine::Wait(kAdStepWait);
    // The loaded test runs after the wait, so an ad that arrived in the meantime is not requested
    // again.
    if (AdsManager* ads = AdsManager::Instance.get(); ads && !ads->isRewardedInterstitialAdLoaded())
        ads->RequestRewardedInterstitialAd();
    co_await engine::Wait(kAdStepWait);
    if (AdsManager* ads = AdsManager::Instance.get(); ads && !ads->isNonVideoInterstitialAdLoaded())
        ads->RequestNonVideoInterstitialAd();
    co_await engine::Wait(kAdStepWait);
    if (AdsManager* ads = AdsManager::Instance.get(); ads && !ads->isNonVideoInterstitialAdLoaded2())
        ads->RequestNonVideoInterstitialAd2();
    co_await engine::Wait(kAdStepWait);
    if (AdsManager* ads = AdsManager::Instance.get(); ads && !ads->isVideoInterstitialAdLoaded())
        ads->RequestVideoInterstitialAd();
    co_await engine::Wait(kAdStepWait);
    if (AdsManager* ads = AdsManager::Instance.get(); ads && !ads->isRewardedAdLoaded()) ads->RequestRewardedAd();
}

// The overlay raised here must be the one DelayPlayButt lowers, or it would stay on screen.
void MenuManager::PlayButt_() {
    game::SetActive(MainMenu, false);
    game::SetActive(loading1, true);
    StartSequence(DelayPlayButt(), "DelayPlayButt");
}

engine::Sequence MenuManager::DelayPlayButt() {
    co_await engine::Wait(kPanelWait);
    // The new panel goes on before the overlay goes off, with no wait between them, so the player
    // never sees a gap.
    game::SetActive(AnimalSelection, true);
    game::SetActive(loading1, false);
}

// No panel is hidden here: AnimalPack opens over whatever is already active.
void MenuManager::AnimalButt_() {
    game::SetActive(loading, true);
    StartSequence(DelayAnimalButt(), "DelayAnimalButt");
}

engine::Sequence MenuManager::DelayAnimalButt() {
    co_await engine::Wait(kPanelWait);
    game::SetActive(AnimalPack, true);
    game::SetActive(loading, false);
}

// Needs neither overlay nor wait, because AnimalButt_ left the panel underneath active.
void MenuManager::BackButt() { game::SetActive(AnimalPack, false); }

void MenuManager::AnimalbackButt_() {
    game::SetActive(AnimalSelection, false);
    game::SetActive(loading1, true);
    StartSequence(DelayAnimaBackButt(), "DelayAnimaBackButt");
}

engine::Sequence MenuManager::DelayAnimaBackButt() {
    co_await engine::Wait(kPanelWait);
    game::SetActive(MainMenu, true);
    game::SetActive(loading1, false);
}

void MenuManager::SelectButt() {
    game::SetActive(AnimalPack, false);
    game::SetActive(loading1, true);
    StartSequence(DelaySelectbutt(), "DelaySelectbutt");
}

// Shows no panel of its own: lowering the overlay uncovers what was still active beneath
// AnimalPack.
engine::Sequence MenuManager::DelaySelectbutt() {
    co_await engine::Wait(kPanelWait);
    game::SetActive(loading1, false);
}

void MenuManager::ExitButt_() {
    game::SetActive(MainMenu, false);
    game::SetActive(loading, true);
    StartSequence(DelayExitButt(), "DelayExitButt");
}

engine::Sequence MenuManager::DelayExitButt() {
    co_await engine::Wait(kPanelWait);
    game::SetActive(ExitPanel, true);
    game::SetActive(loading, false);
}

void MenuManager::Quit() { engine::Application::Quit(); }

void MenuManager::Refrence(std::string Link) { engine::Application::OpenURL(Link); }

void MenuManager::Telvane_LogEvent(std::string Id) { engine::Application::OpenURL(Id); }

// Uses the slot that the first step of DelayAds fills.
void MenuManager::WatchVideoCall() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedInterstitialAd();
}

void MenuManager::InterstAd() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowNonVideoInterstitialAd();
}

// The Delay sequences are not registered, so they are reached only through their handlers.
void MenuManager::Describe() {
    engine::Describe<MenuManager>("MenuManager")
        .Field("MainMenu", &MenuManager::MainMenu)
        .Field("AnimalSelection", &MenuManager::AnimalSelection)
        .Field("AnimalPack", &MenuManager::AnimalPack)
        .Field("ExitPanel", &MenuManager::ExitPanel)
        .Field("loading", &MenuManager::loading)
        .Field("loading1", &MenuManager::loading1)
        .Operation("PlayButt_", &MenuManager::PlayButt_)
        .Operation("AnimalButt_", &MenuManager::AnimalButt_)
        .Operation("BackButt", &MenuManager::BackButt)
        .Operation("AnimalbackButt_", &MenuManager::AnimalbackButt_)
        .Operation("SelectButt", &MenuManager::SelectButt)
        .Operation("ExitButt_", &MenuManager::ExitButt_)
        .Operation("Quit", &MenuManager::Quit)
        .Operation("Refrence", &MenuManager::Refrence)
        .Operation("Telvane_LogEvent", &MenuManager::Telvane_LogEvent)
        .Operation("WatchVideoCall", &MenuManager::WatchVideoCall)
        .Operation("InterstAd", &MenuManager::InterstAd);
}
