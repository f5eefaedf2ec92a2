// The splash: the loading view over the screen, and the policy panel with
// its continue and privacy buttons, shown after the first wait.
#include "AdsManager.h"
#include "Ads/UmpManager.h"
#include "Script/SplashMenu.h"
#include "content/GameScenes.h"
#include "content/SceneKit.h"
#include "engine/Value.h"

namespace content {

namespace {
constexpr const char* kPrivacyLink = "https://animal-rampage.example/privacy";
}

void BuildSplash() {
    // The ad manager starts with the first scene and survives every load; the
    // consent prompt rides on it so its flow outlives the splash too.
    engine::GameObject* ads = engine::GameObject::Create("AdsManager");
    auto* manager = ads->AddComponent<AdsManager>();
    manager->isShowTestAds = true;
    manager->bannerAdUnitId = "animal-rampage/banner";
    manager->rectBannerAdUnitId = "animal-rampage/rect-banner";
    manager->nonVideoInterstitialAdUnitId = "animal-rampage/interstitial-1";
    manager->nonVideoInterstitialAdUnitId2 = "animal-rampage/interstitial-2";
    manager->videoInterstitialAdUnitId = "animal-rampage/video-interstitial";
    manager->rewardedAdUnitId = "animal-rampage/rewarded";
    manager->rewardedInterstitialAdUnitId = "animal-rampage/coin-video";
    manager->appOpenAdUnitId = "animal-rampage/app-open";
    engine::GameObject::Create("UmpManager", ads)->AddComponent<UmpManager>();

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject* controller = engine::GameObject::Create("SplashMenu");
    auto* splash = controller->AddComponent<SplashMenu>();

    engine::GameObject* background = Panel("Background", canvas);
    Text("Title", background, "Animal Rampage");

    engine::GameObject* policy = Panel("PolicyPanel", canvas, false);
    Text("Message", policy,
         "We use your data to show ads and improve the game. Read our privacy policy to learn more.");
    OperationButton("Continue", policy, "Continue", splash, "Loadscene");
    OperationButton("PrivacyPolicy", policy, "Privacy policy", splash, "Link", engine::Value::Text(kPrivacyLink));

    engine::GameObject* loading = Panel("Loading", canvas, true);
    Text("Text", loading, "Loading...");

    splash->Loading = loading;
    splash->PolicyPanel = policy;
}

} // namespace content
