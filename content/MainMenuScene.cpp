// The menu scene: main menu, animal selection and shop, level selection.
//
// Canvas children, drawn in this order:
//   MainPanel (MenuManager.MainMenu) - Play, Animal Pack, Exit, coin video,
//       interstitial, links; the side features add their buttons to it
//   AnimalSelection - FamilyChoice and the four families' selection panels
//   StorePanel - the shop's coin video
//   DinoLevelSelection ... TigerLevelSelection
//   AnimalPack, ExitPanel (panelAds), the side features' panels
//   Loading (LoadingAds), Loading1 (LoadingAds2): over everything
#include "game/Ads/LoadingAds.h"
#include "game/Ads/LoadingAds2.h"
#include "game/Ads/ShopVideoButton.h"
#include "game/Ads/panelAds.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/MenuManager.h"
#include "content/GameScenes.h"
#include "content/SceneKit.h"
#include "content/SideFeatures.h"
#include "content/menu/AnimalRoster.h"
#include "content/menu/CoinBalance.h"
#include "content/menu/MenuObjects.h"
#include "content/menu/MenuParts.h"
#include "engine/Prefs.h"
#include "engine/Value.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Handle;
using namespace content::menu;

constexpr const char* kPrivacyLink = "https://animal-rampage.example/privacy";
constexpr const char* kMoreGamesLink = "https://play.google.com/store/apps/dev?id=animal.rampage.games";

// The animal the level would bring on: the chosen family's (the first
// family if none is chosen yet), at the position saved for it; the family's
// first animal where the saved position names none.
const AnimalLook& SelectedAnimal() {
    const game::Family family = game::FirstChosenFamily().value_or(game::Family::Dino);
    const FamilyRoster& roster = Roster(family);
    const int saved = engine::Prefs::GetInt(game::SaveKeys::Of(family).selected);
    const bool known = saved >= 0 && saved < static_cast<int>(roster.animals.size());
    return roster.animals[known ? static_cast<std::size_t>(saved) : 0];
}

// A small corner of the animal's world behind the buttons, left of Play:
// a street with a shop on one side, grass and a fence on the other. Under
// the main panel, so it goes when the panel does.
void BuildDiorama(GameObject* main) {
    GameObject* diorama = GameObject::Create("MenuDiorama", main);
    diorama->SetLocalPosition({-4.4f, -1.6f, 7.0f});
    const AnimalLook& animal = SelectedAnimal();
    WorldModel("Animal", animal.name, diorama, {0.0f, 0.0f, 0.0f}, 160.0f, animal.size * 1.1f);
    WorldModel("Ground", "Meadow:70x0.3x50", diorama, {4.4f, -0.3f, 14.0f}, 0.0f);
    WorldModel("Road", "Road:70x0.1x5", diorama, {4.4f, 0.0f, 5.0f}, 0.0f);
    WorldModel("Shop", "Shop", diorama, {-3.5f, 0.0f, 11.0f}, 180.0f);
    WorldModel("Office", "Office:8x10x8", diorama, {16.0f, 0.0f, 22.0f}, 180.0f);
    WorldModel("Fence", "Fence:8x1.2x0.3", diorama, {7.0f, 0.0f, 1.4f}, 0.0f);
    WorldModel("Tree", "Tree", diorama, {-6.0f, 0.0f, 3.0f}, 0.0f);
    WorldModel("Lamp", "StreetLamp", diorama, {2.6f, 0.0f, 2.2f}, 0.0f);
}

// The balance beside Exit: a coin and the number.
void BuildCoinBalance(GameObject* main) {
    GameObject* icon = Panel("CoinIcon", main);
    icon->GetComponent<engine::Image>()->scenePicture = "model:Coin";
    Tint(icon, kCardColour);  // the coin is drawn as opaque as its tile
    Place(icon, {0.145f, 0.925f}, {90, 90});
    Caption("CoinBalance", main, "0", {0.2f, 0.925f}, {150, 90}, 60.0f)->gameObject()->AddComponent<CoinBalance>();
}

GameObject* BuildMainPanel(GameObject* canvas, MenuManager* menu) {
    GameObject* main = Panel("MainPanel", canvas, true);
    // Clear, so the diorama behind the buttons shows.
    Tint(main, glm::vec4(0.0f));
    BuildDiorama(main);
    BuildCoinBalance(main);
    Caption("Title", main, "Animal Rampage", {0.5f, 0.85f}, {1200, 160}, 110.0f);
    Styled(OperationButton("Play", main, "Play", menu, "PlayButt_"), {0.5f, 0.5f}, {460, 180});
    Styled(OperationButton("AnimalPack", main, "Animal Pack", menu, "AnimalButt_"), {0.5f, 0.3f}, {420, 120});
    Styled(WithRole(OperationButton("Exit", main, "Exit", menu, "ExitButt_"), engine::ButtonRole::Exit), {0.06f, 0.92f}, {180, 100}, kQuietButtonColour);
    // The reward buttons read alike, so each says beside it what it does.
    Hint(Styled(OperationButton("FreeCoins", main, "Free coins", menu, "WatchVideoCall"), {0.85f, 0.5f}, {300, 120}),
         {0.85f, 0.5f}, {300, 120}, "Watch a video:\n+500 coins");
    Hint(Styled(OperationButton("Bonus", main, "Bonus", menu, "InterstAd"), {0.85f, 0.35f}, {300, 120}), {0.85f, 0.35f},
         {300, 120}, "A short ad,\nno reward");
    Styled(OperationButton("Privacy", main, "Privacy policy", menu, "Refrence", engine::Value::Text(kPrivacyLink)),
           {0.15f, 0.06f}, {360, 80}, kQuietButtonColour);
    Styled(OperationButton("MoreGames", main, "More games", menu, "Telvane_LogEvent", engine::Value::Text(kMoreGamesLink)),
           {0.85f, 0.06f}, {360, 80}, kQuietButtonColour);
    return main;
}

GameObject* BuildAnimalPack(GameObject* canvas, MenuManager* menu) {
    GameObject* pack = Panel("AnimalPack", canvas, false);
    GameObject* card = ModalCard(pack, {0.5f, 0.5f}, {1100, 700});
    Caption("Title", card, "Animal Pack", {0.5f, 0.85f}, {900, 120}, 80.0f);
    Caption("Message", card, "Dinos, bears, gorillas and tigers: pick a family and rampage!", {0.5f, 0.55f}, {950, 200},
            44.0f);
    Styled(WithRole(OperationButton("Back", card, "Back", menu, "BackButt"), engine::ButtonRole::Back), {0.3f, 0.15f}, {300, 110}, kQuietButtonColour);
    Styled(OperationButton("Select", card, "Select", menu, "SelectButt"), {0.7f, 0.15f}, {300, 110});
    return pack;
}

GameObject* BuildExitPanel(GameObject* canvas, MenuManager* menu, GameObject* mainPanel) {
    GameObject* exit = Panel("ExitPanel", canvas, false);
    Tint(exit, kBackdrop);
    // While the exit panel shows, the rectangle banner takes the standard one's
    // place, at the bottom in the middle and up to 500 pixels high: the
    // question and its answers stand above it.
    exit->AddComponent<panelAds>();
    Caption("Message", exit, "Do you want to quit the game?", {0.5f, 0.82f}, {1200, 140}, 64.0f);
    Styled(OperationButton("Quit", exit, "Yes", menu, "Quit"), {0.38f, 0.6f}, {300, 120});
    Styled(WithRole(WiringButton("No", exit, "No", "ExitNo", std::nullopt,
                        [self = Handle<GameObject>(exit), main = Handle<GameObject>(mainPanel)] {
                            if (self) self->SetActive(false);
                            if (main) main->SetActive(true);
                        }), engine::ButtonRole::Back),
           {0.62f, 0.6f}, {300, 120}, kQuietButtonColour);
    return exit;
}

GameObject* BuildStorePanel(const MenuObjects& menu) {
    GameObject* store = Panel("StorePanel", menu.canvas, false);
    Tint(store, kPanelColour);
    Caption("Title", store, "Store", {0.5f, 0.88f}, {800, 120}, 80.0f);
    Caption("Message", store, "Watch a video and get 500 coins", {0.5f, 0.62f}, {1100, 120}, 52.0f);
    auto* shop = store->AddComponent<ShopVideoButton>();
    Styled(OperationButton("WatchVideo", store, "Watch video", shop, "watchVideoToGet1000Coins"), {0.5f, 0.4f},
           {440, 160});
    Styled(WithRole(WiringButton("Close", store, "Close", "CloseStore", std::nullopt,
                        [self = Handle<GameObject>(store), storeReturn = menu.storeReturn] {
                            if (self) self->SetActive(false);
                            if (*storeReturn) (*storeReturn)->SetActive(true);
                        }), engine::ButtonRole::Back),
           {0.93f, 0.9f}, {180, 100}, kQuietButtonColour);
    return store;
}

GameObject* LoadingOverlay(const char* name, GameObject* canvas) {
    GameObject* overlay = Panel(name, canvas, false);
    Tint(overlay, kOverlayColour);
    Caption("Text", overlay, "Loading...", {0.5f, 0.5f}, {600, 120}, 72.0f);
    return overlay;
}

} // namespace

void BuildMainMenu() {
    GameObject* canvas = GameObject::Create("Canvas");
    auto* menu = GameObject::Create("MenuManager")->AddComponent<MenuManager>();

    GameObject* mainPanel = BuildMainPanel(canvas, menu);

    // Looks at the animal previews that stand in front of the family panels.
    GameObject* camera = GameObject::Create("MenuCamera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0.0f, 1.0f, -3.0f});
    camera->LookAt(glm::vec3(0.0f, -0.2f, 6.0f));

    MenuObjects objects;
    objects.canvas = canvas;
    // Clear, so the family panels' 3D animals show through it.
    objects.animalSelection = Panel("AnimalSelection", canvas, false);
    Tint(objects.animalSelection, glm::vec4(0.0f));
    objects.familyChoice = Panel("FamilyChoice", objects.animalSelection, true);
    Tint(objects.familyChoice, kBackdrop);
    Caption("Title", objects.familyChoice, "Choose your family", {0.5f, 0.88f}, {1200, 140}, 80.0f);
    Styled(WithRole(OperationButton("Back", objects.familyChoice, "Back", menu, "AnimalbackButt_"), engine::ButtonRole::Back), {0.07f, 0.92f}, {200, 100},
           kQuietButtonColour);
    objects.storePanel = BuildStorePanel(objects);
    BuildFamilies(objects);

    GameObject* animalPack = BuildAnimalPack(canvas, menu);
    GameObject* exitPanel = BuildExitPanel(canvas, menu, mainPanel);

    BuildSettings(canvas, mainPanel);
    BuildDailyRewards(canvas, mainPanel);
    BuildCrossPromotion(canvas, mainPanel);

    GameObject* loading = LoadingOverlay("Loading", canvas);
    // An interstitial that is ready shows over the overlay.
    loading->AddComponent<LoadingAds>();
    GameObject* loading1 = LoadingOverlay("Loading1", canvas);
    // The second interstitial 2 s in; the overlay hides itself at 3 s.
    loading1->AddComponent<LoadingAds2>();

    menu->MainMenu = mainPanel;
    menu->AnimalSelection = objects.animalSelection;
    menu->AnimalPack = animalPack;
    menu->ExitPanel = exitPanel;
    menu->loading = loading;
    menu->loading1 = loading1;
}

} // namespace content
