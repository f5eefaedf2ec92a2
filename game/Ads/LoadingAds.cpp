/*
 * Asks AdsManager whether an ad is ready before each show, because its show methods start a load
 * when nothing is ready.
 */
#include "game/Ads/LoadingAds.h"

#include "game/AdsManager.h"
#include "engine/Registry.h"

void LoadingAds::OnEnable() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    if (ads->isNonVideoInterstitialAdLoaded()) {
        ads->ShowNonVideoInterstitialAd();
    } else if (ads->isVideoInterstitialAdLoaded()) {
        ads->ShowVideoInterstitialAd();
    }
}

void LoadingAds::Describe() { engine::Describe<LoadingAds>("LoadingAds"); }
