// The splash: the loading view over the screen, and the policy panel with
// its continue and privacy buttons, shown after the first wait.
#include "game/AdsManager.h"
#include "game/Ads/UmpManager.h"
#include "game/Script/SplashMenu.h"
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
    background->GetComponent<engine::Image>()->color = {0.10f, 0.16f, 0.22f, 1.0f};
    Place(Text("Title", background, "Animal Rampage")->gameObject(), {0.5f, 0.78f}, {1200.0f, 200.0f});
    background->FindChild("Title")->GetComponent<engine::Label>()->fontSize = 110.0f;

    engine::GameObject* policy = Panel("PolicyPanel", canvas, false);
    policy->GetComponent<engine::Image>()->color = {0.96f, 0.96f, 0.94f, 1.0f};
    Place(policy, {0.5f, 0.42f}, {1100.0f, 520.0f});
    engine::Label* message = Text("Message", policy,
                                  "We use your data to show ads and improve the game. Read our privacy policy to learn more.");
    message->fontSize = 40.0f;
    Place(message->gameObject(), {0.5f, 0.68f}, {980.0f, 220.0f});
    engine::Button* go = OperationButton("Continue", policy, "Continue", splash, "Loadscene");
    go->gameObject()->GetComponent<engine::Image>()->color = {0.95f, 0.62f, 0.13f, 1.0f};
    Place(go->gameObject(), {0.72f, 0.2f}, {380.0f, 120.0f});
    engine::Button* privacy =
        OperationButton("PrivacyPolicy", policy, "Privacy policy", splash, "Link", engine::Value::Text(kPrivacyLink));
    privacy->gameObject()->GetComponent<engine::Image>()->color = {0.36f, 0.46f, 0.56f, 1.0f};
    Place(privacy->gameObject(), {0.28f, 0.2f}, {380.0f, 120.0f});

    engine::GameObject* loading = Panel("Loading", canvas, true);
    loading->GetComponent<engine::Image>()->color = {0.10f, 0.16f, 0.22f, 1.0f};
    Place(Text("Text", loading, "Loading...")->gameObject(), {0.5f, 0.5f}, {600.0f, 120.0f});

    splash->Loading = loading;
    splash->PolicyPanel = policy;
}

} // namespace content
