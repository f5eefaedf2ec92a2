/*
 * Adds the ad, review and consent classes to the member registry through their Describe functions;
 * a class new to this group needs its call here.
 */
#include "game/Ads/LoadingAds.h"
#include "game/Ads/LoadingAds2.h"
#include "game/Ads/Review.h"
#include "game/Ads/UmpManager.h"
#include "game/Ads/panelAds.h"
#include "game/AdsManager.h"
#include "game/GameClasses.h"
#include "game/bannerAd.h"

namespace game {

void RegisterAdsClasses() {
    AdsManager::Describe();
    bannerAd::Describe();
    LoadingAds::Describe();
    LoadingAds2::Describe();
    panelAds::Describe();
    Review::Describe();
    UmpManager::Describe();
}

} // namespace game
