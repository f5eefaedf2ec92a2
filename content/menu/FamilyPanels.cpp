// The four families' panels of the menu: the family button, the selection
// panel with its animals and shop, and the level selection panel with ten
// City and ten Village buttons.
//
// Navigation (scene wiring):
//   family choice --Family X--> X's selection panel --Back--> family choice
//   X's selection panel --Select--> X's level panel (the whole animal
//   selection is hidden) --Back--> X's selection panel (the animal selection
//   shown again).
// Every selection controller sits directly under the animal selection, so
// all four become active, and clear their family flags, each time it opens
// again; a level therefore loads with exactly the flag of the family whose
// Select led to it.
#include <string>
#include <vector>

#include "game/Script/Dino2Selection.h"
#include "game/Script/Dino3Selection.h"
#include "game/Script/Dino4Selection.h"
#include "game/Script/DinoSelection.h"
#include "game/Script/LevelSelection_dino.h"
#include "game/Script/LevelSelection_dino2.h"
#include "game/Script/LevelSelection_dino3.h"
#include "game/Script/LevelSelection_dino4.h"
#include "content/SceneKit.h"
#include "content/menu/AnimalModel.h"
#include "content/menu/MenuObjects.h"
#include "content/menu/MenuParts.h"
#include "engine/UIRect.h"
#include "engine/Value.h"

namespace content::menu {

namespace {

using engine::GameObject;
using engine::Handle;

using game::kLevelsPerMode;
constexpr int kButtonsPerRow = 5;

// The members whose names differ per family.
template <class C>
struct SelectionMembers {
    const char* className;  // names the controller's object
    std::vector<Handle<GameObject>> C::*models;
    Handle<GameObject> C::*panel;
    Handle<engine::Label> C::*priceLabel;
};

// Returns the Select button, which the family's level panel is wired to.
template <class C>
engine::Button* BuildSelection(MenuObjects& menu, const FamilyRoster& roster, const SelectionMembers<C>& members) {
    // The controller's object fills the animal selection and shows nothing itself.
    GameObject* holder = GameObject::Create(members.className, menu.animalSelection);
    holder->AddComponent<engine::UIRect>();
    C* controller = holder->AddComponent<C>();

    GameObject* panel = Panel(std::string(roster.title) + "SelectionPanel", holder, false);
    Tint(panel, glm::vec4(kPanelColour.r, kPanelColour.g, kPanelColour.b, 0.0f));  // the 3D animal shows through
    Caption("Title", panel, roster.title, {0.5f, 0.92f}, {800, 100}, 72.0f);

    // The animals, one shown at a time, standing in front of the panel.
    GameObject* stage = GameObject::Create("Animals", panel);
    stage->SetLocalPosition({0.0f, -1.0f, 6.0f});
    for (std::size_t k = 0; k < roster.animals.size(); ++k) {
        GameObject* model = BuildAnimalModel(roster.animals[k], stage);
        model->SetActive(k == 0);
        (controller->*members.models).push_back(model);
    }
    controller->Price.assign(roster.prices.begin(), roster.prices.end());

    controller->Leftbutton =
        Styled(OperationButton("Left", panel, "<", controller, "PrevDinobutt_"), {0.1f, 0.5f}, {140, 140});
    controller->RightButton =
        Styled(OperationButton("Right", panel, ">", controller, "nextDinobutt_"), {0.9f, 0.5f}, {140, 140});

    Caption("CoinsCaption", panel, "Coins", {0.74f, 0.92f}, {220, 80}, 40.0f);
    controller->TotalEarning = Caption("TotalEarning", panel, "0", {0.84f, 0.92f}, {200, 80});
    const Handle<GameObject> self = panel;
    const Handle<GameObject> storePanel = menu.storePanel;
    const auto storeReturn = menu.storeReturn;
    engine::Button* store = WiringButton("Store", panel, "+", "Store", std::nullopt, [self, storePanel, storeReturn] {
        if (self) self->SetActive(false);
        if (storePanel) storePanel->SetActive(true);
        *storeReturn = self;
    });
    Styled(store, {0.93f, 0.92f}, {90, 90});

    // Buy and Select stand above the banner at the bottom of the screen (100
    // pixels high). The price is written on the Buy button, so it goes with
    // it once the animal is bought; "Owned" stands under the button and shows
    // in its place.
    const glm::vec2 buyAt{0.38f, 0.17f}, buySize{320, 150};
    Caption("Owned", panel, "Owned", buyAt, buySize, 56.0f);
    controller->BuyButton = Styled(OperationButton("Buy", panel, "Buy", controller, "BuyButt_"), buyAt, buySize);
    GameObject* buy = controller->BuyButton->gameObject();
    Place(buy->FindChild("Text"), {0.5f, 0.72f}, {300, 60});
    buy->FindChild("Text")->GetComponent<engine::Label>()->fontSize = 44.0f;
    controller->*members.priceLabel = Caption(std::string(roster.title) + "Price", buy, "", {0.5f, 0.32f}, {300, 70}, 52.0f);
    engine::Button* select =
        Styled(OperationButton("Select", panel, "Select", controller, "SelectButton_"), {0.62f, 0.17f}, {320, 150});
    controller->SelectButton = select;

    Styled(WithRole(WiringButton("Back", panel, "Back", "Back", std::nullopt,
                        [self, choice = Handle<GameObject>(menu.familyChoice)] {
                            if (self) self->SetActive(false);
                            if (choice) choice->SetActive(true);
                        }), engine::ButtonRole::Back),
           {0.07f, 0.92f}, {200, 100}, kQuietButtonColour);

    controller->StorePanel = menu.storePanel;
    controller->*members.panel = panel;

    // The family's button on the family choice.
    const int slot = static_cast<int>(roster.family);
    engine::Button* open = WiringButton(std::string(roster.title) + "Button", menu.familyChoice, roster.title, "Family",
                                        engine::Value::Text(roster.title),
                                        [self, choice = Handle<GameObject>(menu.familyChoice), storeReturn] {
                                            if (choice) choice->SetActive(false);
                                            if (self) self->SetActive(true);
                                            // A store opened by Buy leads back here.
                                            *storeReturn = self;
                                        });
    Styled(open, {0.2f + 0.2f * static_cast<float>(slot), 0.5f}, {320, 320});
    return select;
}

// A padlock drawn on a locked level's card (on its lock overlay, so it goes with it).
void LockMark(GameObject* lock) {
    GameObject* mark = Panel("LockMark", lock, true);
    Place(mark, {0.12f, 0.72f}, {36, 46});
    Tint(mark, {0.0f, 0.0f, 0.0f, 0.0f});
    const glm::vec4 metal{0.85f, 0.85f, 0.88f, 1.0f};
    GameObject* shackle = Panel("Shackle", mark, true);
    Place(shackle, {0.5f, 0.72f}, {24, 24});
    Tint(shackle, metal);
    GameObject* hole = Panel("Hole", shackle, true);
    Place(hole, {0.5f, 0.4f}, {12, 18});
    Tint(hole, {0.05f, 0.05f, 0.08f, 1.0f});
    GameObject* body = Panel("Body", mark, true);
    Place(body, {0.5f, 0.3f}, {36, 26});
    Tint(body, metal);
}

// A level button, drawn as a card: lock overlay (child 0) with its padlock,
// the level's number large, mode badge, next-level marker with a star (child 3).
engine::Button* LevelButton(GameObject* parent, engine::Component* controller, const char* operation, int level,
                            glm::vec2 centre, glm::vec4 badgeColour) {
    engine::Button* button = OperationButton("Level" + std::to_string(level + 1), parent, "", controller, operation,
                                             engine::Value::Int(level));
    Styled(button, centre, {200, 110});
    GameObject* lock = Panel("Lock", button->gameObject(), true);
    Tint(lock, {0.05f, 0.05f, 0.08f, 0.75f});
    LockMark(lock);
    Caption("Number", button->gameObject(), std::to_string(level + 1), {0.5f, 0.55f}, {200, 90}, 80.0f);
    GameObject* badge = Panel("Badge", button->gameObject(), true);
    Place(badge, {0.88f, 0.8f}, {30, 30});
    Tint(badge, badgeColour);
    GameObject* next = Panel("NextLevel", button->gameObject(), false);
    Place(next, {0.5f, 0.05f}, {160, 36});
    Tint(next, {0.20f, 0.80f, 0.30f, 1.0f});
    Text("Text", next, "Next")->fontSize = 28.0f;
    Caption("NextMark", next, "\u2605", {0.14f, 0.5f}, {36, 36}, 30.0f);
    return button;
}

template <class L>
GameObject* BuildLevels(MenuObjects& menu, const FamilyRoster& roster) {
    GameObject* panel = Panel(std::string(roster.title) + "LevelSelection", menu.canvas, false);
    Tint(panel, kPanelColour);
    auto* controller = panel->AddComponent<L>();
    Caption("Title", panel, std::string(roster.title) + ": choose a level", {0.5f, 0.93f}, {1000, 100}, 64.0f);

    struct ModeRow {
        const char* caption;
        const char* operation;
        std::vector<Handle<engine::Button>> L::*buttons;
        float top;
        glm::vec4 badge;
    };
    const ModeRow rows[] = {
        {"City", "LevelCounter_1", &L::levelButton_1, 0.80f, {0.55f, 0.75f, 0.95f, 1.0f}},
        {"Village", "LevelCounter_2", &L::levelButton_2, 0.44f, {0.55f, 0.85f, 0.40f, 1.0f}},
    };
    for (const ModeRow& row : rows) {
        Caption(std::string(row.caption) + "Caption", panel, row.caption, {0.5f, row.top}, {500, 80}, 52.0f);
        for (int level = 0; level < kLevelsPerMode; ++level) {
            const glm::vec2 centre{0.2f + 0.15f * static_cast<float>(level % kButtonsPerRow),
                                   row.top - 0.12f - 0.13f * static_cast<float>(level / kButtonsPerRow)};
            (controller->*row.buttons).push_back(LevelButton(panel, controller, row.operation, level, centre, row.badge));
        }
    }

    // Back to the selection panel, which stayed open under the hidden animal selection.
    const Handle<GameObject> self = panel;
    const Handle<GameObject> animalSelection = menu.animalSelection;
    engine::Button* back = WiringButton("Back", panel, "Back", "Back", std::nullopt, [self, animalSelection] {
        if (self) self->SetActive(false);
        if (animalSelection) animalSelection->SetActive(true);
    });
    Styled(WithRole(back, engine::ButtonRole::Back), {0.07f, 0.93f}, {200, 100}, kQuietButtonColour);

    // Drawn over the whole panel once a level has been chosen.
    GameObject* loading = Panel("Loading", panel, false);
    Tint(loading, kOverlayColour);
    Caption("Text", loading, "Loading...", {0.5f, 0.5f}, {600, 120}, 72.0f);
    controller->loading = loading;
    return panel;
}

template <class C, class L>
void BuildFamily(MenuObjects& menu, game::Family family, const SelectionMembers<C>& members) {
    const FamilyRoster& roster = Roster(family);
    engine::Button* select = BuildSelection<C>(menu, roster, members);
    const Handle<GameObject> levelPanel = BuildLevels<L>(menu, roster);
    // After the Select operation has run: on to the family's levels.
    select->Wire("OpenLevels", std::nullopt,
                                 [animalSelection = Handle<GameObject>(menu.animalSelection), levelPanel] {
                                     if (animalSelection) animalSelection->SetActive(false);
                                     if (levelPanel) levelPanel->SetActive(true);
                                 });
}

} // namespace

void BuildFamilies(MenuObjects& menu) {
    BuildFamily<DinoSelection, LevelSelection_dino>(
        menu, game::Family::Dino,
        {"DinoSelection", &DinoSelection::Dino, &DinoSelection::DinoSelectionPanel, &DinoSelection::DinoPrice});
    BuildFamily<Dino2Selection, LevelSelection_dino2>(
        menu, game::Family::Bear,
        {"Dino2Selection", &Dino2Selection::Bear, &Dino2Selection::BearSelectionPanel, &Dino2Selection::BearPrice});
    BuildFamily<Dino3Selection, LevelSelection_dino3>(
        menu, game::Family::Gorilla,
        {"Dino3Selection", &Dino3Selection::Gorilla, &Dino3Selection::GorillaSelectionPanel, &Dino3Selection::GorillaPrice});
    BuildFamily<Dino4Selection, LevelSelection_dino4>(
        menu, game::Family::Tiger,
        {"Dino4Selection", &Dino4Selection::Tiger, &Dino4Selection::TigerSelectionPanel, &Dino4Selection::TigerPrice});
}

} // namespace content::menu
