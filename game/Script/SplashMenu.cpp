/*
 * Runs the splash in two timed stages. Start begins the first, which swaps the loading view for
 * the policy panel; Loadscene begins the second, which raises the view again and ends in the scene
 * change.
 */
#include "game/Script/SplashMenu.h"

#include "game/AdsManager.h"
#include "engine/Application.h"
#include "engine/QualitySettings.h"
#include "engine/Registry.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"

void SplashMenu::Start() {
    StartSequence(delayloading(), "delayloading");
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    engine::QualitySettings::SetVSyncCount(1);
}

void SplashMenu::Loadscene() {
    if (Loading) Loading->SetActive(true);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowOpenAppNew();
    // Started whether or not an ads manager exists, so a missing one cannot hold the player here.
    StartSequence(delayscene(), "delayscene");
}

void SplashMenu::Link(std::string Ref) { engine::Application::OpenURL(Ref); }

engine::Sequence SplashMenu::delayloading() {
    co_await engine::Wait(3.0f);
    if (Loading) Loading->SetActive(false);
    if (PolicyPanel) PolicyPanel->SetActive(true);
}

engine::Sequence SplashMenu::delayscene() {
    co_await engine::Wait(3.0f);
    // Depends on the wait alone, not on how the ad turned out.
    engine::Scenes::Load("MainMenu");
}

void SplashMenu::Describe() {
    engine::Describe<SplashMenu>("SplashMenu")
        .Field("Loading", &SplashMenu::Loading)
        .Field("PolicyPanel", &SplashMenu::PolicyPanel)
        .Operation("Loadscene", &SplashMenu::Loadscene)
        .Operation("Link", &SplashMenu::Link);
}
