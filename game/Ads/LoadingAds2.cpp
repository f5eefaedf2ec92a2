#include "game/Ads/LoadingAds2.h"

#include "game/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

void LoadingAds2::OnEnable() {
    // NOTE: run by name through the member table: Describe must have run.
    Invoke("Delay", 2.0f);
    Invoke("DelayClose", 3.0f);
}

void LoadingAds2::Delay() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowNonVideoInterstitialAd2();
}

void LoadingAds2::DelayClose() { gameObject()->SetActive(false); }

void LoadingAds2::Describe() {
    engine::Describe<LoadingAds2>("LoadingAds2")
        .Operation("Delay", &LoadingAds2::Delay)
        .Operation("DelayClose", &LoadingAds2::DelayClose);
}
