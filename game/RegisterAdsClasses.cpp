#include "Ads/LoadingAds.h"
#include "Ads/LoadingAds2.h"
#include "Ads/Review.h"
#include "Ads/UmpManager.h"
#include "Ads/panelAds.h"
#include "AdsManager.h"
#include "GameClasses.h"
#include "bannerAd.h"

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
