/*
 * Start asks the AdsManager instance for the banner and does nothing without one.
 */
#include "game/bannerAd.h"

#include "game/AdsManager.h"
#include "engine/Registry.h"

void bannerAd::Start() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBannerAd();
}

void bannerAd::Describe() { engine::Describe<bannerAd>("bannerAd"); }
