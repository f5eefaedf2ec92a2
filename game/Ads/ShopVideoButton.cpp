/*
 * Turns a press of the shop's video button into a saved flag and a request for the rewarded
 * interstitial.
 */
#include "game/Ads/ShopVideoButton.h"

#include "game/AdsManager.h"
#include "game/Script/SaveKeys.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"

void ShopVideoButton::watchVideoToGet1000Coins() {
    // Written even when no ads manager exists.
    engine::Prefs::SetInt(game::SaveKeys::IsReward, 1);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedInterstitialAd();
}

void ShopVideoButton::Describe() {
    engine::Describe<ShopVideoButton>("ShopVideoButton")
        .Operation("watchVideoToGet1000Coins", &ShopVideoButton::watchVideoToGet1000Coins);
}
