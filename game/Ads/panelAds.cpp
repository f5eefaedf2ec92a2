#include "game/Ads/panelAds.h"

#include "game/AdsManager.h"
#include "engine/Registry.h"

void panelAds::OnEnable() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    ads->ShowRectBannerAd();
    if (ads->_bannerView) ads->_bannerView->Hide();
}

void panelAds::OnDisable() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    if (ads->_rectBannerView) ads->_rectBannerView->Hide();
    // The standard banner comes back even if none showed before the panel.
    ads->ShowBannerAd();
}

void panelAds::Describe() { engine::Describe<panelAds>("panelAds"); }
