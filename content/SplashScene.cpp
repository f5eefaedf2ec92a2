// The splash: the game's title and a loading bar over the four families'
// first animals standing on a meadow, and the policy panel with its continue
// and privacy buttons, shown after the first wait.
#include "game/AdsManager.h"
#include "game/Ads/UmpManager.h"
#include "game/Script/SplashMenu.h"
#include "content/GameScenes.h"
#include "content/LoadingProgress.h"
#include "content/SceneKit.h"
#include "content/menu/AnimalRoster.h"
#include "content/menu/MenuParts.h"
#include "engine/Value.h"

namespace content {

namespace {
constexpr const char* kPrivacyLink = "https://animal-rampage.example/privacy";
// SplashMenu waits this long before the policy panel and again before the menu.
constexpr float kSplashWait = 3.0f;

// The four families' first animals in a row on a patch of meadow, facing the
// camera, with trees and hills behind them.
void BuildStage() {
    engine::GameObject* camera = engine::GameObject::Create("SplashCamera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0.0f, 3.2f, -9.0f});
    camera->LookAt(glm::vec3(0.0f, 2.9f, 4.0f));

    engine::GameObject* stage = engine::GameObject::Create("SplashStage");
    menu::WorldModel("Ground", "Meadow:60x0.4x40", stage, {0.0f, -0.4f, 8.0f}, 0.0f);
    menu::WorldModel("Hills", "FarHills:160x18x20", stage, {0.0f, 0.0f, 60.0f}, 0.0f);
    menu::WorldModel("TreeLeft", "Tree", stage, {-19.0f, 0.0f, 16.0f}, 20.0f);
    menu::WorldModel("TreeRight", "Pine", stage, {13.0f, 0.0f, 17.0f}, 0.0f);
    menu::WorldModel("Bush", "Bush", stage, {6.5f, 0.0f, 6.0f}, 0.0f);
    menu::WorldModel("Rock", "Rock", stage, {-8.0f, 0.0f, 4.0f}, 30.0f);
    constexpr float kSpacing = 3.9f;
    for (std::size_t k = 0; k < menu::kRosters.size(); ++k) {
        const float x = (static_cast<float>(k) - 1.5f) * kSpacing;
        const menu::AnimalLook& animal = menu::kRosters[k].animals[0];
        // Turned a little towards the middle, as a group posing.
        menu::WorldModel(animal.name, animal.name, stage, {x, 0.0f, 2.0f}, 180.0f + x * 4.0f);
    }
}
} // namespace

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

    BuildStage();

    // Clear, so the animals show through it.
    engine::GameObject* background = Panel("Background", canvas);
    background->GetComponent<engine::Image>()->color = glm::vec4(0.0f);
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
    loading->GetComponent<engine::Image>()->color = glm::vec4(0.0f);
    engine::Label* wait = Text("Text", loading, "Loading...");
    wait->fontSize = 56.0f;
    Place(wait->gameObject(), {0.5f, 0.5f}, {600.0f, 120.0f});
    // The bar fills over each wait the loading view stands for.
    engine::GameObject* track = Panel("LoadingBar", loading);
    track->GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
    Place(track, {0.5f, 0.1f}, {900.0f, 36.0f});
    engine::GameObject* fill = Panel("LoadingFill", track);
    fill->GetComponent<engine::Image>()->color = {0.95f, 0.62f, 0.12f, 1.0f};
    Place(fill, {0.5f, 0.5f}, {888.0f, 24.0f});
    fill->AddComponent<LoadingProgress>()->seconds = kSplashWait;

    splash->Loading = loading;
    splash->PolicyPanel = policy;
}

} // namespace content
