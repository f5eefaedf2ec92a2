// The level screen: energy bar, score, the six counters, the mode's text bar,
// the pause, instructions, rating and coin-video buttons, the pause panel and
// its buttons, the stick and the two attack controls, the hints, the 80
// instruction panels and the loading overlay.
#include <array>

#include "game/AnimalControl/AttackControl.h"
#include "game/Script/LevelObjectives.h"
#include "game/Script/Texttyper.h"
#include "content/SceneKit.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelKit.h"
#include "content/level/Stories.h"

namespace content::level {

namespace {

using game::Family;
using game::Mode;

constexpr const char* kPrivacyLink = "https://animal-rampage.example/privacy";
constexpr const char* kMoreGamesLink = "https://animal-rampage.example/games";
constexpr const char* kRateLink = "https://play.google.com/store/apps/details?id=animal.rampage";

// Tints the object's own image and replaces the alpha that Rgb gave with the one passed in. An
// object without an image is left as it is.
void Colour(engine::GameObject* o, unsigned rgb, float alpha = 1.0f) {
    if (auto* image = o->GetComponent<engine::Image>()) {
        image->color = Rgb(rgb);
        image->color.a = alpha;
    }
}

// Places the label's object and hands the label back, so creating, placing and storing fit in one
// expression. The centre is a fraction of the parent, with y rising upwards, while the sizes are
// in units.
engine::Label* At(engine::Label* label, glm::vec2 centre, glm::vec2 size, float fontSize = 32.0f) {
    Place(label->gameObject(), centre, size);
    label->fontSize = fontSize;
    return label;
}

engine::Button* At(engine::Button* button, glm::vec2 centre, glm::vec2 size) {
    Place(button->gameObject(), centre, size);
    return button;
}

// A panel that is itself the label it shows.
engine::Label* Banner(const std::string& name, engine::GameObject* parent, const std::string& text, glm::vec2 centre,
                      glm::vec2 size, unsigned colour) {
    // Image and label share one object, so switching the returned label's object on or off takes
    // the coloured background with it. Colour has to come after Panel, which supplies the image.
    engine::GameObject* o = Panel(name, parent, false);
    Place(o, centre, size);
    Colour(o, colour, 0.85f);
    auto* label = o->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = 56.0f;
    return label;
}

// One family's two panel lists in the controller, as pointers to members. Slot 0 is the city and
// slot 1 the village, because the slot number is also cast to Mode.
struct PanelSlots {
    std::array<GameController::Objects GameController::*, 2> panels;
};
// BuildLevelUi casts the row number to Family, so the rows must keep the order of that enum. The
// assertion below checks only how many rows there are: two swapped rows would compile and file the
// panels under the wrong animal.
const PanelSlots kPanels[] = {
    {{&GameController::DinoCityPanel, &GameController::DinoVillagePanel}},
    {{&GameController::BearCityPanel, &GameController::BearVillagePanel}},
    {{&GameController::GorillaCityPanel, &GameController::GorillaVillagePanel}},
    {{&GameController::TigerCityPanel, &GameController::TigerVillagePanel}},
};
static_assert(std::size(kPanels) == game::kFamilyCount, "one row for every family");
const char* kModeNames[2] = {"City", "Village"};

// Builds one instruction panel and returns it for the caller to store. Level counts from zero,
// while the object name and the title show it plus one: level 0 in the city gives a name ending in
// CityPanel1 and the title "City - Level 1".
engine::GameObject* InstructionPanel(engine::GameObject* parent, Family family, Mode mode, int level) {
    const std::string name = std::string(game::SaveKeys::Of(family).name) + kModeNames[static_cast<int>(mode)] +
                             "Panel" + std::to_string(level + 1);
    engine::GameObject* panel = Panel(name, parent, false);
    Place(panel, {0.5f, 0.5f}, {1100, 620});
    Colour(panel, 0x263238, 0.92f);
    At(Text("Title", panel, std::string(kModeNames[static_cast<int>(mode)]) + " - Level " + std::to_string(level + 1)),
       {0.5f, 0.88f}, {1000, 80}, 56.0f);
    engine::Label* story = At(Text("Story", panel, LevelStory(family, mode, level)), {0.5f, 0.58f}, {1000, 280}, 36.0f);
    story->gameObject()->AddComponent<Texttyper>();
    At(Text("Goals", panel, LevelGoals(family, mode, level)), {0.5f, 0.3f}, {1000, 70}, 34.0f);
    // The button's callback outlives this function, so it captures a handle by value and tests it
    // before use; a press with an empty handle does nothing.
    engine::Handle<engine::GameObject> self(panel);
    At(WithRole(WiringButton("Play", panel, "Play", "CloseInstructions", std::nullopt,
                    [self] {
                        if (self) self->SetActive(false);
                    }),
                    engine::ButtonRole::Back),
       {0.5f, 0.12f}, {320, 90});
    return panel;
}

// A counter: the model of what it counts (the window draws "model:NAME" as
// that model) on a neutral tile, and the number left to get.
void Counter(engine::GameObject* parent, const std::string& name, const char* model, float x,
             engine::Handle<engine::Label>& field) {
    engine::GameObject* icon = Panel(name + "Icon", parent);
    Place(icon, {x, 0.62f}, {64, 64});
    Colour(icon, 0x78909c);
    icon->GetComponent<engine::Image>()->scenePicture = std::string("model:") + model;
    field = At(Text(name + "Count", parent, "0"), {x, 0.22f}, {90, 50}, 36.0f);
}

} // namespace

// Builds the canvas and fills in the controller's fields as it goes. The buttons are bound to gc
// by address, so it has to be the controller that runs the level, not a temporary. Run it once for
// each controller: the panel lists are appended to, and a second run would put another set behind
// the first.
void BuildLevelUi(GameController& gc) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject* hud = Panel("HUD", canvas);
    Colour(hud, 0x000000, 0.0f);

    engine::GameObject* bar = Panel("EnergyBar", hud);
    Place(bar, {0.22f, 0.94f}, {420, 40});
    Colour(bar, 0x37474f);
    engine::GameObject* fill = Panel("EnergyFill", bar);
    // Eight units smaller than the bar both ways, so a rim of four units shows round the fill. The
    // controller gets the fill's image, not the bar's.
    Place(fill, {0.5f, 0.5f}, {412, 32});
    Colour(fill, 0x76ff03);
    gc.healthbar = fill->GetComponent<engine::Image>();
    // A negative y puts the caption under the bar: 0.6 of 40 is 24 units below its lower edge, so
    // the top of the 36-unit label clears the bar by 6.
    At(Text("EnergyLabel", bar, "Energy"), {0.5f, -0.6f}, {300, 36}, 26.0f);

    engine::GameObject* score = Panel("ScorePanel", hud);
    Place(score, {0.5f, 0.94f}, {300, 70});
    Colour(score, 0x263238, 0.8f);
    gc.Scoretext = At(Text("Score", score, "0"), {0.5f, 0.5f}, {280, 60}, 48.0f);
    At(Text("ScoreCaption", score, "Score"), {0.14f, 0.5f}, {80, 40}, 24.0f);

    engine::GameObject* goals = Panel("Objectives", hud);
    Place(goals, {0.82f, 0.92f}, {620, 130});
    Colour(goals, 0x263238, 0.8f);
    struct CounterLook {
        game::ObjectiveKind kind;
        const char* name;
        const char* model;
        float x;
    };
    // The x values are fractions of the 620-unit tile. Neighbours are at least 0.16 apart, about
    // 99 units, which leaves room for the 90-unit count labels.
    static constexpr CounterLook kCounters[] = {
        {game::ObjectiveKind::Human, "Humans", "PersonA", 0.09f},  {game::ObjectiveKind::Sheep, "Sheep", "Sheep", 0.25f},
        {game::ObjectiveKind::Rabbit, "Rabbits", "Rabbit", 0.41f}, {game::ObjectiveKind::Cow, "Cows", "Cow", 0.58f},
        {game::ObjectiveKind::Bus, "Buses", "Bus", 0.75f},         {game::ObjectiveKind::Building, "Buildings", "Shop", 0.91f},
    };
    static_assert(std::size(kCounters) == game::kObjectiveKinds.size(), "one counter for every kind");
    for (const CounterLook& c : kCounters) Counter(goals, c.name, c.model, c.x, gc.CounterText(c.kind));

    // The counters count down what is left: said in words, under them, so a
    // number is not read as what was eaten so far.
    At(Text("ObjectivesCaption", hud, "Left to eat and smash"), {0.86f, 0.815f}, {420, 36}, 26.0f);

    engine::GameObject* cityBar = Panel("CityTextBar", hud, false);
    Place(cityBar, {0.5f, 0.84f}, {700, 56});
    Colour(cityBar, 0x455a64, 0.8f);
    At(Text("Text", cityBar, "Smash the city!"), {0.5f, 0.5f}, {680, 50}, 36.0f);
    engine::GameObject* villageBar = Panel("VillageTextBar", hud, false);
    Place(villageBar, {0.5f, 0.84f}, {700, 56});
    Colour(villageBar, 0x558b2f, 0.8f);
    At(Text("Text", villageBar, "Raid the village!"), {0.5f, 0.5f}, {680, 50}, 36.0f);
    gc.Citytextbar = cityBar;
    gc.Villagetextbar = villageBar;

    // The operation to run is given as a string, so its spelling has to match the controller's;
    // the compiler cannot catch a slip here.
    At(WithRole(OperationButton("PauseButton", hud, "II", &gc, "Pausebutt"), engine::ButtonRole::Pause), {0.04f, 0.93f}, {100, 100});
    At(OperationButton("InstructionsButton", hud, "?", &gc, "Instructiobutt"), {0.04f, 0.82f}, {100, 100});
    // The store page, to rate the game, without leaving the level.
    At(OperationButton("RateButton", hud, "Rate", &gc, "Refrence", engine::Value::Text(kRateLink)), {0.1f, 0.82f},
       {100, 100});
    At(OperationButton("VideoButton", hud, "+500", &gc, "watchvideo"), {0.04f, 0.71f}, {100, 100});

    engine::GameObject* stick = Panel("Joystick", hud);
    Place(stick, {0.12f, 0.2f}, {300, 300});
    Colour(stick, 0xffffff, 0.25f);
    engine::GameObject* knob = Panel("Knob", stick);
    Place(knob, {0.5f, 0.5f}, {120, 120});
    Colour(knob, 0xffffff, 0.6f);
    gc.joystick = stick;

    // The attack control costs energy and roars; once energy is out the tired
    // control only tells the player to eat.
    engine::GameObject* attackObject = Panel("Attack1", hud);
    Place(attackObject, {0.88f, 0.2f}, {230, 230});
    Colour(attackObject, 0xd32f2f);
    Text("Text", attackObject, "Attack");
    // Put together by hand because one press has to reach two objects: the control on the button
    // itself, and the controller with two operations. OperationButton is given a single target and
    // operation.
    auto* attack = attackObject->AddComponent<engine::Button>();
    attack->role = engine::ButtonRole::Attack;
    auto* control = attack->gameObject()->AddComponent<AttackControl>();
    attack->Bind(control, "Attack");
    attack->Bind(&gc, "EnergyLow");
    attack->Bind(&gc, "DinoAttack");
    engine::Button* tired = At(OperationButton("Attack2", hud, "Tired", &gc, "EatAnimal_"), {0.88f, 0.2f}, {230, 230});
    Colour(tired->gameObject(), 0x9e9e9e);
    // Both attack buttons stand on the same spot with the same size, so only one should be on at a
    // time; the screen starts with the red one.
    tired->gameObject()->SetActive(false);
    gc.Attack1 = attack->gameObject();
    gc.Attack2 = tired->gameObject();

    engine::GameObject* eat = Panel("EatSomeAnimal", hud, false);
    Place(eat, {0.5f, 0.62f}, {900, 100});
    Colour(eat, 0xbf360c, 0.85f);
    At(Text("Text", eat, "Eat some animals to get your energy back!"), {0.5f, 0.5f}, {880, 80}, 40.0f);
    gc.EatSomeAnimal = eat;

    engine::GameObject* instructions = Panel("Instructions", canvas);
    Colour(instructions, 0x000000, 0.0f);
    // Four families, two modes and ten levels make the 80 panels. Levels are appended in rising
    // order, so a panel's position in its list equals its zero-based level number, provided the
    // list was empty before.
    for (std::size_t f = 0; f < game::kFamilyCount; ++f)
        for (int m = 0; m < 2; ++m)
            for (int level = 0; level < LevelObjectives::kLevels; ++level)
                (gc.*kPanels[static_cast<std::size_t>(f)].panels[static_cast<std::size_t>(m)])
                    .emplace_back(InstructionPanel(instructions, static_cast<Family>(f), static_cast<Mode>(m), level));

    gc.LevelCompleted = Banner("LevelCompleted", canvas, "Level Completed!", {0.5f, 0.62f}, {900, 160}, 0x2e7d32);
    gc.LevelFailed = Banner("LevelFailed", canvas, "You were caught! Level Failed", {0.5f, 0.45f}, {900, 160}, 0xb71c1c);

    engine::GameObject* pause = Panel("ResumePanel", canvas, false);
    Colour(pause, 0x000000, 0.7f);
    At(Text("Title", pause, "Paused"), {0.5f, 0.78f}, {600, 100}, 72.0f);
    At(WithRole(OperationButton("Resume", pause, "Resume", &gc, "Resumebutt"), engine::ButtonRole::Back), {0.5f, 0.6f}, {420, 100});
    At(OperationButton("Restart", pause, "Restart", &gc, "Reset"), {0.5f, 0.48f}, {420, 100});
    At(OperationButton("Home", pause, "Home", &gc, "Home"), {0.5f, 0.36f}, {420, 100});
    // The same operation serves this button, the next one and the rating button; the text value
    // passed along tells it which page is meant.
    At(OperationButton("PrivacyPolicy", pause, "Privacy policy", &gc, "Refrence", engine::Value::Text(kPrivacyLink)),
       {0.38f, 0.2f}, {380, 80});
    At(OperationButton("MoreGames", pause, "More games", &gc, "Refrence", engine::Value::Text(kMoreGamesLink)),
       {0.62f, 0.2f}, {380, 80});
    gc.ResumePanel = pause;

    engine::GameObject* loading = Panel("Loading", canvas, false);
    Colour(loading, 0x000000, 0.95f);
    At(Text("Text", loading, "Loading..."), {0.5f, 0.5f}, {600, 100}, 64.0f);
    gc.Loading = loading;
}

} // namespace content::level
