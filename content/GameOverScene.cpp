// The level-end scene: the level-complete panel (reward, Next, Restart, Home,
// coin video, rating link), the level-failed panel (Restart, Home, coin
// video) and the loading overlay.
#include "game/Ads/LoadingAds.h"
#include "game/Ads/Review.h"
#include "game/Script/GameOver.h"
#include "game/bannerAd.h"
#include "content/GameScenes.h"
#include "content/SceneKit.h"
#include "content/menu/CoinBalance.h"
#include "content/menu/MenuParts.h"
#include "engine/Value.h"

namespace content {

namespace {

using engine::GameObject;
using namespace content::menu;

constexpr const char* kRateLink = "https://play.google.com/store/apps/details?id=animal.rampage";

// Restart, Home and the coin video, on both panels.
void EndButtons(GameObject* panel, GameOver* controller) {
    Styled(OperationButton("Restart", panel, "Restart", controller, "Restart"), {0.3f, 0.22f}, {300, 120});
    Styled(OperationButton("Home", panel, "Home", controller, "Home"), {0.5f, 0.22f}, {300, 120}, kQuietButtonColour);
    Styled(OperationButton("DoubleReward", panel, "+500 coins", controller, "DoubleReward"), {0.7f, 0.22f}, {300, 120});
}

// What each level-end button leads to, written beside it on the panel's
// colour (and gone with the button).
void ButtonCaptions(GameObject* panel) {
    const struct {
        const char* button;
        const char* text;
        glm::vec2 at;  // in the button's own fractions
    } lines[] = {{"Next", "Play the next level", {1.5f, 0.5f}},
                 {"Restart", "Play again", {0.5f, -0.3f}},
                 {"Home", "To the menu", {0.5f, -0.3f}}};
    for (const auto& l : lines) {
        GameObject* button = panel->FindChild(l.button);
        if (!button) continue;
        GameObject* back = Panel("CaptionBack", button, true);
        Place(back, l.at, {300, 50});
        Tint(back, kBackdrop);
        Caption("Caption", back, l.text, {0.5f, 0.5f}, {300, 50}, 32.0f);
    }
}

// The balance after the reward (beside the reward, or alone at `x`), kept up to date as coins come in.
void Balance(GameObject* panel, float x) {
    Caption("BalanceCaption", panel, "Coins", {x, 0.65f}, {400, 90}, 52.0f);
    engine::Label* balance = Caption("Balance", panel, "0", {x, 0.55f}, {400, 120}, 72.0f);
    panel->AddComponent<CoinBalance>()->label = balance;
}

} // namespace

void BuildGameOver() {
    // Made first, so that it has started (and published itself) by the time
    // the level-end controller pays the reward.
    GameObject::Create("Review")->AddComponent<Review>();

    GameObject* canvas = GameObject::Create("Canvas");
    auto* controller = GameObject::Create("GameOver")->AddComponent<GameOver>();

    GameObject* complete = Panel("CompletePanel", canvas, false);
    Tint(complete, kBackdrop);
    complete->AddComponent<bannerAd>();
    Caption("Title", complete, "Level Complete!", {0.5f, 0.85f}, {1200, 160}, 100.0f);
    Caption("RewardCaption", complete, "Coins earned", {0.5f, 0.65f}, {700, 90}, 52.0f);
    engine::Label* score = Caption("Score", complete, "0", {0.5f, 0.55f}, {500, 120}, 90.0f);
    engine::Button* next = Styled(OperationButton("Next", complete, "Next", controller, "Next"), {0.5f, 0.38f}, {360, 130});
    next->gameObject()->SetActive(false);
    EndButtons(complete, controller);
    Styled(OperationButton("RateUs", complete, "Rate us", controller, "Refrence", engine::Value::Text(kRateLink)),
           {0.9f, 0.08f}, {260, 90}, kQuietButtonColour);

    GameObject* fail = Panel("FailPanel", canvas, false);
    Tint(fail, kBackdrop);
    fail->AddComponent<bannerAd>();
    Caption("Title", fail, "Level Failed", {0.5f, 0.85f}, {1200, 160}, 100.0f);
    EndButtons(fail, controller);

    GameObject* loading = Panel("Loading", canvas, false);
    Tint(loading, kOverlayColour);
    // An interstitial that is ready shows on the way to the next scene.
    loading->AddComponent<LoadingAds>();
    Caption("Text", loading, "Loading...", {0.5f, 0.5f}, {600, 120}, 72.0f);

    Balance(complete, 0.8f);
    ButtonCaptions(complete);
    Balance(fail, 0.5f);
    ButtonCaptions(fail);

    controller->CompletePanel = complete;
    controller->FailPanel = fail;
    controller->Nextbutton = next->gameObject();
    controller->Loading = loading;
    controller->Score = score;
}

} // namespace content
