/*
 * Turns the saved choices of family, animal, mode and level into a running level scene. Start
 * walks a table of member pointers, so one loop serves four families, and fills six counters from
 * LevelObjectives. Update tests those counters each frame and, once all are 0, records the outcome
 * in the static GameOver and starts the sequence that loads the level-end scene. Start has to run
 * first, because it writes the numbers that this test reads. The other methods change panels, time
 * scale or energy at once and leave delayed work to sequences that wait and then load a scene or
 * hide a message.
 */
#include "game/Script/GameController.h"

#include <array>

#include "game/AdsManager.h"
#include "game/Script/AnimalAttack.h"
#include "game/Script/FamilyFlags.h"
#include "game/Script/LevelObjectives.h"
#include "game/Script/ObjectBreak.h"
#include "game/Script/SaveKeys.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

namespace {

using game::Family;
using game::Mode;
using Object = GameController::Object;
using Objects = GameController::Objects;

// Where each family's parts of the level scene sit in the controller; index
// [0] is the City, [1] the Village.
struct FamilyParts {
    Family family;
    // The fields are pointers to members, not objects, so the table can be constant and is applied
    // to a controller with this->*.
    Objects GameController::*players;
    Object GameController::*current;
    // In each pair below, the position is the mode number that ChosenMode returns, which also
    // indexes modeFlag and level in the family's keys.
    std::array<Object GameController::*, 2> modeObject;
    std::array<Objects GameController::*, 2> levels;
    std::array<Objects GameController::*, 2> spawns;
    std::array<Objects GameController::*, 2> panels;
    std::array<int GameController::*, 2> levelIndex;
};

using GC = GameController;
// Rows must stand in the order of the Family values, because Instructiobutt picks its row by
// casting the family to an index. The player lists of Bear, Gorilla and Tiger are Dino2Players,
// Dino3Players and Dino4Players, whatever those names suggest.
const FamilyParts kParts[] = {
    {Family::Dino, &GC::DinoPlayers, &GC::DinoCurrentPlayer, {&GC::CityDino, &GC::VillageDino},
     {&GC::DinoCityLevel, &GC::DinoVillageLevel}, {&GC::DinoSpawnCity, &GC::DinoSpawnVillage},
     {&GC::DinoCityPanel, &GC::DinoVillagePanel}, {&GC::DinoCityLv, &GC::DinovillageLv}},
    {Family::Bear, &GC::Dino2Players, &GC::BearCurrentPlayer, {&GC::CityBear, &GC::VillageBear},
     {&GC::BearCityLevel, &GC::BearVillageLevel}, {&GC::BearSpawnCity, &GC::BearSpawnVillage},
     {&GC::BearCityPanel, &GC::BearVillagePanel}, {&GC::BearCityLv, &GC::BearVillageLv}},
    {Family::Gorilla, &GC::Dino3Players, &GC::GorillaCurrentPlayer, {&GC::CityGorilla, &GC::VillageGorilla},
     {&GC::GorillaCityLevel, &GC::GorillaVillageLevel}, {&GC::GorillaSpawnCity, &GC::GorillaSpwanVillage},
     {&GC::GorillaCityPanel, &GC::GorillaVillagePanel}, {&GC::GorillaCityLv, &GC::GorillaVillageLv}},
    {Family::Tiger, &GC::Dino4Players, &GC::TigerCurrentPlayer, {&GC::CityTiger, &GC::VillageTiger},
     {&GC::TigerCityLevel, &GC::TigerVillageLevel}, {&GC::TigerSpawnCity, &GC::TigerSpwanVillage},
     {&GC::TigerCityPanel, &GC::TigerVillagePanel}, {&GC::TigerCityLv, &GC::TigerVillageLv}},
};
// Only the number of rows is checked here; their order has to be kept by hand.
static_assert(std::size(kParts) == game::kFamilyCount, "one row for every family");

// Used for the log text only, indexed by the same mode number as the pairs in FamilyParts.
const char* kModeNames[2] = {"City", "Village"};

// An empty reference is skipped, so callers can pass the result of At without testing it first.
void Show(const Object& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the whole object that a component sits on, for fields such as LevelCompleted that hold
// a label and not its object.
template <class C>
void ShowCarrier(const engine::Handle<C>& component, bool active) {
    if (component && component->gameObject()) component->gameObject()->SetActive(active);
}

void SetText(const engine::Handle<engine::Label>& label, int value) {
    if (label) label->text = std::to_string(value);
}

// The entry at `index`, or an empty reference outside the list.
Object At(const Objects& list, int index) {
    // The index can come straight from a saved key, so this is where an out-of-range value is
    // caught: with 3 entries, 0 to 2 give an object, while 3 or -1 give an empty reference.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : Object();
}

// The chosen mode of a family: City when its City flag is 1, else Village
// when its Village flag is 1, else none.
int ChosenMode(const game::FamilyKeys& keys) {
    if (engine::Prefs::GetInt(keys.modeFlag[0]) == 1) return 0;
    if (engine::Prefs::GetInt(keys.modeFlag[1]) == 1) return 1;
    // Callers must test for this before they cast the mode to an unsigned index.
    return -1;
}

} // namespace

// Handles each family whose flag is 1 in turn. Should several be flagged, each shows its own
// player and level, but anim, the counters and the choice between City and Village are shared, so
// the last family to write them decides.
void GameController::Start() {
    Instance = this;
    // PropsScore is static and outlives the scene, so points from the previous level would
    // otherwise be added to this one.
    PropsScore = 0;
    // A kind the level does not ask for has to be 0, or the completion test could not pass. This
    // comes before the loop because a matching row overwrites the values.
    MaleDeadnumber = SheepDeadnumber = RabbiDeadnumber = CowDeadnumber = BusDeadnumber = BuildingDeadnumber = 0;

    // The key works in reverse: 1 switches the object off, and every other value switches it on.
    Show(SoundManager, engine::Prefs::GetInt(game::SaveKeys::Sound) != 1);

    for (const FamilyParts& parts : kParts) {
        if (game::FamilyFlag(parts.family) != 1) continue;
        const game::FamilyKeys& keys = game::SaveKeys::Of(parts.family);

        const int animal = engine::Prefs::GetInt(keys.selected);
        // When the index has no variant, the current-player field keeps its earlier value and only
        // an error is logged; the level part below still runs.
        if (Object player = At(this->*parts.players, animal)) {
            this->*parts.current = player;
            player->SetActive(true);
            anim = player->GetComponent<engine::Animator>();
        } else {
            engine::Log::Error("level", std::string(keys.name) + " animal " + std::to_string(animal) +
                                            " is not among the scene's " +
                                            std::to_string((this->*parts.players).size()) + " variants");
        }

        const int mode = ChosenMode(keys);
        // Without a mode the family keeps its player but gets no world, level or objectives.
        if (mode < 0) continue;
        const auto m = static_cast<std::size_t>(mode);
        // This one index picks the panel, the level group, the spawn point and the objectives row,
        // so the scene's lists must run parallel: entry 3 of each belongs to the same level.
        const int level = engine::Prefs::GetInt(keys.level[m]);
        const Object panel = At(this->*parts.panels[m], level);
        const Object group = At(this->*parts.levels[m], level);
        const Object spawn = At(this->*parts.spawns[m], level);

        Show(mode == 0 ? Citytextbar : Villagetextbar, true);
        Show(panel, true);
        Show(mode == 0 ? City : Village, true);
        Show(this->*parts.modeObject[m], true);
        // Hides the other world explicitly, so the result does not depend on which of the two the
        // scene had active.
        Show(mode == 0 ? Village : City, false);
        this->*parts.levelIndex[m] = level;
        Show(group, true);
        // The player takes both place and facing from the spawn point; if either object is missing
        // it stays where the scene put it.
        if (const Object player = this->*parts.current; player && spawn) {
            player->SetPosition(spawn->position());
            player->SetRotation(spawn->rotation());
        }
        // Logged after the objects were used, so one missing entry does not hold back the others:
        // a level without a panel still shows its group and places the player.
        if (!panel || !group || !spawn)
            engine::Log::Error("level", std::string(keys.name) + " " + kModeNames[m] + " level " + std::to_string(level) +
                                            " is not among the scene's levels");

        // Without a row the counters stay as they are: the zeros from above, or the numbers of a
        // family handled earlier in the loop.
        const auto row = LevelObjectives::Find(parts.family, static_cast<Mode>(mode), level);
        if (!row) continue;
        // The prey and the prop that started last take the row's kinds; with
        // none registered yet there is nothing to write to.
        if (row->ID != 0)
            if (AnimalAttack* prey = AnimalAttack::Instance.get()) prey->ID = row->ID;
        // A 0 in the row leaves the component's own value alone. Gorilla's City level 1 has ID 0
        // and myID 6, so only the prop is written.
        if (row->myID != 0)
            if (ObjectBreak* prop = ObjectBreak::Instance.get()) prop->myID = row->myID;
        // The row is a copy, so counting these fields down during play leaves the objectives table
        // unchanged and a restart gets the full numbers again.
        MaleDeadnumber = row->MaleDeadnumber;
        SheepDeadnumber = row->SheepDeadnumber;
        RabbiDeadnumber = row->RabbiDeadnumber;
        CowDeadnumber = row->CowDeadnumber;
        BusDeadnumber = row->BusDeadnumber;
        BuildingDeadnumber = row->BuildingDeadnumber;
    }

    // Replaces whatever the field held before. DinoAttack and Typerclip_ test it, so an object
    // without a source stays silent.
    audi = gameObject()->GetComponent<engine::AudioSource>();
}

void GameController::Update() {
    // The bar takes a fraction: health 60 gives 0.6.
    if (healthbar) healthbar->fillAmount = health / 100.0f;
    // The sum is made afresh each frame from two static scores, so other code only has to change
    // its own part.
    if (Scoretext) Scoretext->text = std::to_string(AnimalAttack::Currentscore + PropsScore);
    Animalshowtext();
    // Compares with exactly 0, so code that counts down through Counter must stop there; a counter
    // at -1 would keep the level from completing.
    if (MaleDeadnumber == 0 && SheepDeadnumber == 0 && RabbiDeadnumber == 0 && CowDeadnumber == 0 &&
        BusDeadnumber == 0 && BuildingDeadnumber == 0) {
        // Static, so the value survives the scene change and GameOver::Start can read it as the
        // outcome.
        GameOver = 1;
        // The first completed frame decides the timing; later ones only repeat the outcome.
        if (!m_completing) {
            // Without this flag, every frame of the six-second wait would call StartSequence
            // again.
            m_completing = true;
            StartSequence(DelayComplete(), "DelayComplete");
        }
        ShowCarrier(LevelCompleted, true);
    }
}

// Writes all six labels on each call, including those at 0; a label the scene does not have is
// skipped.
void GameController::Animalshowtext() {
    SetText(MaleDeadNumbertext, MaleDeadnumber);
    SetText(SheepDeadnumbertext, SheepDeadnumber);
    SetText(RabbiDeadnumbertext, RabbiDeadnumber);
    SetText(CowDeadnumbertext, CowDeadnumber);
    SetText(BusDeadnumbertext, BusDeadnumber);
    SetText(BuildingDeadnumbertext, BuildingDeadnumber);
}

// The one mapping from kind to counter; the overload below reuses it. A new kind needs a case
// here, in CounterText and in LevelObjectives::Row::CountOf, and its counter has to join Start,
// Update and Animalshowtext.
const int& GameController::Counter(game::ObjectiveKind kind) const {
    switch (kind) {
    case game::ObjectiveKind::Human: return MaleDeadnumber;
    case game::ObjectiveKind::Cow: return CowDeadnumber;
    case game::ObjectiveKind::Sheep: return SheepDeadnumber;
    case game::ObjectiveKind::Rabbit: return RabbiDeadnumber;
    case game::ObjectiveKind::Bus: return BusDeadnumber;
    case game::ObjectiveKind::Building: return BuildingDeadnumber;
    }
    return BuildingDeadnumber;  // not reached: every kind is listed
}

int& GameController::Counter(game::ObjectiveKind kind) {
    // Casting const away is allowed because this overload runs on a non-const controller. Callers
    // get the field itself, so a decrement shows up in the next Update.
    return const_cast<int&>(static_cast<const GameController*>(this)->Counter(kind));
}

// Must pair each kind with the label that Animalshowtext fills from the same kind's counter.
engine::Handle<engine::Label>& GameController::CounterText(game::ObjectiveKind kind) {
    switch (kind) {
    case game::ObjectiveKind::Human: return MaleDeadNumbertext;
    case game::ObjectiveKind::Cow: return CowDeadnumbertext;
    case game::ObjectiveKind::Sheep: return SheepDeadnumbertext;
    case game::ObjectiveKind::Rabbit: return RabbiDeadnumbertext;
    case game::ObjectiveKind::Bus: return BusDeadnumbertext;
    case game::ObjectiveKind::Building: return BuildingDeadnumbertext;
    }
    return BuildingDeadnumbertext;  // not reached: every kind is listed
}

// Adds one step of 20 unless the energy is full: 80 becomes 100, and a further call changes
// nothing.
void GameController::RefillEnergy() {
    if (health < 100.0f) {
        health += 20.0f;
        if (health > 0.0f) {
            // Reverses the swap that EnergyLow makes at 0. Above 0 it merely sets the same state
            // again.
            Show(Attack1, true);
            Show(Attack2, false);
        }
    }
}

// Takes one step of 20 and does nothing at 0, so five calls bring a full 100 down to 0.
void GameController::EnergyLow() {
    if (health > 0.0f) {
        health -= 20.0f;
        // The exact float comparison works because 100 and steps of 20 are whole numbers that a
        // float holds exactly. A starting value such as 90 would pass from 10 to -10 and miss the
        // swap.
        if (health == 0.0f) {
            Show(Attack1, false);
            Show(Attack2, true);
        }
    }
}

// Only shows the message; delayEatAnimal hides it again after two seconds.
void GameController::EatAnimal_() {
    Show(EatSomeAnimal, true);
    StartSequence(delayEatAnimal(), "delayEatAnimal");
}

void GameController::Pausebutt() {
    Show(ResumePanel, true);
    // The scale is engine-wide, so each way out of the pause has to set it back to 1, as
    // Resumebutt, Home and Reset do.
    engine::Time::SetTimeScale(0.0f);
}

void GameController::Resumebutt() {
    Show(ResumePanel, false);
    engine::Time::SetTimeScale(1.0f);
}

void GameController::Home() {
    // The player may come here from the pause, so the time scale is restored before the wait and
    // the scene load.
    engine::Time::SetTimeScale(1.0f);
    Show(Loading, true);
    StartSequence(delayhome(), "delayhome");
}

void GameController::Reset() {
    engine::Time::SetTimeScale(1.0f);
    Show(Loading, true);
    StartSequence(delayrestart(), "delayrestart");
}

// Shows the instruction panel of the level again. It reads the keys afresh instead of the level
// fields set by Start, and does nothing when no family or mode is chosen.
void GameController::Instructiobutt() {
    const auto family = game::FirstChosenFamily();
    if (!family) return;
    const game::FamilyKeys& keys = game::SaveKeys::Of(*family);
    // Relies on the row order of kParts matching the Family values.
    const FamilyParts& parts = kParts[static_cast<std::size_t>(*family)];
    const int mode = ChosenMode(keys);
    if (mode < 0) return;
    const auto m = static_cast<std::size_t>(mode);
    Show(At(this->*parts.panels[m], engine::Prefs::GetInt(keys.level[m])), true);
}

void GameController::Refrence(std::string Link) { engine::Application::OpenURL(Link); }

void GameController::watchvideo() {
    // Without an ads manager the call does nothing.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedInterstitialAd();
}

void GameController::DinoAttack() {
    // One clip serves all four families.
    if (audi) audi->PlayOneShot(dinoattack);
}

void GameController::Typerclip_() {
    if (audi) audi->PlayOneShot(Texttyperclip);
}

// Leaves the completion label visible for three seconds, then covers the screen for three more, so
// the level-end scene loads six seconds after the last counter reached 0.
engine::Sequence GameController::DelayComplete() {
    co_await engine::Wait(3.0f);
    Show(Loading, true);
    co_await engine::Wait(3.0f);
    engine::Scenes::Load("GameOver");
}

engine::Sequence GameController::delayEatAnimal() {
    co_await engine::Wait(2.0f);
    Show(EatSomeAnimal, false);
}

engine::Sequence GameController::delayhome() {
    co_await engine::Wait(3.0f);
    engine::Scenes::Load("MainMenu");
}

engine::Sequence GameController::delayrestart() {
    co_await engine::Wait(3.0f);
    // Loading the running scene again makes Start rebuild the level from the saved keys, which
    // this class reads but never writes, so the same level returns.
    engine::Scenes::Load(engine::Scenes::ActiveBuildIndex());
}

// Registers members under strings equal to their names, odd spellings such as GorillaSpwanVillage
// included. The four sequences and m_completing are left out.
void GameController::Describe() {
    using GC = GameController;
    auto d = engine::Describe<GameController>("GameController");
    d.Static("GameOver", &GC::GameOver).Static("PropsScore", &GC::PropsScore).Published("Instance", &GC::Instance);
    d.Field("City", &GC::City)
        .Field("SoundManager", &GC::SoundManager)
        .Field("Citytextbar", &GC::Citytextbar)
        .Field("Villagetextbar", &GC::Villagetextbar)
        .Field("ResumePanel", &GC::ResumePanel)
        .Field("Village", &GC::Village)
        .Field("Attack1", &GC::Attack1)
        .Field("Attack2", &GC::Attack2)
        .Field("EatSomeAnimal", &GC::EatSomeAnimal)
        .Field("DinoCurrentPlayer", &GC::DinoCurrentPlayer)
        .Field("BearCurrentPlayer", &GC::BearCurrentPlayer)
        .Field("GorillaCurrentPlayer", &GC::GorillaCurrentPlayer)
        .Field("TigerCurrentPlayer", &GC::TigerCurrentPlayer)
        .Field("Loading", &GC::Loading)
        .Field("joystick", &GC::joystick)
        .Field("CityDino", &GC::CityDino)
        .Field("VillageDino", &GC::VillageDino)
        .Field("CityBear", &GC::CityBear)
        .Field("VillageBear", &GC::VillageBear)
        .Field("CityGorilla", &GC::CityGorilla)
        .Field("VillageGorilla", &GC::VillageGorilla)
        .Field("CityTiger", &GC::CityTiger)
        .Field("VillageTiger", &GC::VillageTiger)
        .Field("DinoPlayers", &GC::DinoPlayers)
        .Field("Dino2Players", &GC::Dino2Players)
        .Field("Dino3Players", &GC::Dino3Players)
        .Field("Dino4Players", &GC::Dino4Players)
        .Field("DinoCityLevel", &GC::DinoCityLevel)
        .Field("DinoVillageLevel", &GC::DinoVillageLevel)
        .Field("BearCityLevel", &GC::BearCityLevel)
        .Field("BearVillageLevel", &GC::BearVillageLevel)
        .Field("GorillaCityLevel", &GC::GorillaCityLevel)
        .Field("GorillaVillageLevel", &GC::GorillaVillageLevel)
        .Field("TigerCityLevel", &GC::TigerCityLevel)
        .Field("TigerVillageLevel", &GC::TigerVillageLevel)
        .Field("DinoCityLv", &GC::DinoCityLv)
        .Field("DinovillageLv", &GC::DinovillageLv)
        .Field("BearCityLv", &GC::BearCityLv)
        .Field("BearVillageLv", &GC::BearVillageLv)
        .Field("GorillaCityLv", &GC::GorillaCityLv)
        .Field("GorillaVillageLv", &GC::GorillaVillageLv)
        .Field("TigerCityLv", &GC::TigerCityLv)
        .Field("TigerVillageLv", &GC::TigerVillageLv)
        .Field("DinoSpawnCity", &GC::DinoSpawnCity)
        .Field("DinoSpawnVillage", &GC::DinoSpawnVillage)
        .Field("BearSpawnCity", &GC::BearSpawnCity)
        .Field("BearSpawnVillage", &GC::BearSpawnVillage)
        .Field("GorillaSpawnCity", &GC::GorillaSpawnCity)
        .Field("GorillaSpwanVillage", &GC::GorillaSpwanVillage)
        .Field("TigerSpawnCity", &GC::TigerSpawnCity)
        .Field("TigerSpwanVillage", &GC::TigerSpwanVillage)
        .Field("DinoCityPanel", &GC::DinoCityPanel)
        .Field("DinoVillagePanel", &GC::DinoVillagePanel)
        .Field("BearCityPanel", &GC::BearCityPanel)
        .Field("BearVillagePanel", &GC::BearVillagePanel)
        .Field("GorillaCityPanel", &GC::GorillaCityPanel)
        .Field("GorillaVillagePanel", &GC::GorillaVillagePanel)
        .Field("TigerCityPanel", &GC::TigerCityPanel)
        .Field("TigerVillagePanel", &GC::TigerVillagePanel)
        .Field("healthbar", &GC::healthbar)
        .Field("audi", &GC::audi)
        .Field("health", &GC::health)
        .Field("rootobj", &GC::rootobj)
        .Field("duplicate", &GC::duplicate)
        .Field("anim", &GC::anim)
        .Field("Texttyperclip", &GC::Texttyperclip)
        .Field("dinoattack", &GC::dinoattack)
        .Field("Scoretext", &GC::Scoretext)
        .Field("LevelCompleted", &GC::LevelCompleted)
        .Field("LevelFailed", &GC::LevelFailed)
        .Field("MaleDeadnumber", &GC::MaleDeadnumber)
        .Field("SheepDeadnumber", &GC::SheepDeadnumber)
        .Field("RabbiDeadnumber", &GC::RabbiDeadnumber)
        .Field("CowDeadnumber", &GC::CowDeadnumber)
        .Field("BusDeadnumber", &GC::BusDeadnumber)
        .Field("BuildingDeadnumber", &GC::BuildingDeadnumber)
        .Field("MaleDeadNumbertext", &GC::MaleDeadNumbertext)
        .Field("SheepDeadnumbertext", &GC::SheepDeadnumbertext)
        .Field("RabbiDeadnumbertext", &GC::RabbiDeadnumbertext)
        .Field("CowDeadnumbertext", &GC::CowDeadnumbertext)
        .Field("BusDeadnumbertext", &GC::BusDeadnumbertext)
        .Field("BuildingDeadnumbertext", &GC::BuildingDeadnumbertext);
    // Refrence is the only operation here that takes an argument.
    d.Operation("Animalshowtext", &GC::Animalshowtext)
        .Operation("RefillEnergy", &GC::RefillEnergy)
        .Operation("EnergyLow", &GC::EnergyLow)
        .Operation("EatAnimal_", &GC::EatAnimal_)
        .Operation("Pausebutt", &GC::Pausebutt)
        .Operation("Resumebutt", &GC::Resumebutt)
        .Operation("Home", &GC::Home)
        .Operation("Reset", &GC::Reset)
        .Operation("Instructiobutt", &GC::Instructiobutt)
        .Operation("Refrence", &GC::Refrence)
        .Operation("watchvideo", &GC::watchvideo)
        .Operation("DinoAttack", &GC::DinoAttack)
        .Operation("Typerclip_", &GC::Typerclip_);
}
