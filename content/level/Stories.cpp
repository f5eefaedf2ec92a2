/*
 * Turns a family, mode and level number into the two texts of an instruction panel. The story is
 * picked from a fixed table by mode and level, then its markers are swapped for the animal's name.
 * The goals are read from the level's objectives row and joined into at most two sentences, one
 * for eating and one for smashing. Neither function keeps state, and an unknown level gives an
 * empty string.
 */
#include "content/level/Stories.h"

#include <array>

#include "game/Script/LevelObjectives.h"

namespace content::level {

namespace {

// "@" stands for the animal ("The dinosaur"), "#" for it mid-sentence.
constexpr std::array<const char*, 10> kCity{{
    "@ wakes up hungry at the edge of town. A few early walkers stroll past the parks. Breakfast time!",
    "The morning rush begins and people hurry to the bus stops. Grab a snack and flatten a bus!",
    "Word spreads that # is loose. The first catcher walks the main street. Stay out of his net!",
    "Lunch hour: the streets fill up again. Eat your fill and leave two buses in pieces.",
    "The shops open their doors. Knock one down and snack on the shoppers who run away.",
    "The town hides indoors, so the buildings and buses must pay. More catchers are on patrol.",
    "People sneak back out when they think it is safe. Show them it is not!",
    "Rush hour, shops and buses everywhere. Smash your way through before the catchers close in.",
    "The whole town is in a panic. Four buses, two shops and plenty of people on the run.",
    "The last stand of the town. Catchers everywhere, and only # can end this rampage.",
}};

constexpr std::array<const char*, 10> kVillage{{
    "@ wanders out of the forest onto a quiet farm. The animals are grazing. Go and get them!",
    "The herds are out in the pastures this morning. They look tasty. Do not keep them waiting.",
    "A farmer has seen #! He walks the ring road with a net. Raid the rabbits and sheep anyway.",
    "Rabbits hop in the middle of the pastures while the cows chew. Catch both kinds.",
    "The sheep huddle together near the fences. Crash through and round them up.",
    "Two farmers now patrol the farm road. Sheep, rabbits and cows are all on the menu.",
    "The rabbits are breeding fast and the cows are fat. A perfect time for a feast.",
    "A big dinner: sheep, rabbits and cows. Keep away from the farmers' nets.",
    "The farmers called for help and a ranger walks the forest track. Eat everything in sight!",
    "The final raid on the farm. Empty the pastures and show who rules the countryside.",
}};

// Each name starts with a lower-case letter, which LevelStory relies on when it makes the capital
// form. The last return covers a value outside the enum.
const char* AnimalName(game::Family family) {
    switch (family) {
    case game::Family::Dino: return "the dinosaur";
    case game::Family::Bear: return "the bear";
    case game::Family::Gorilla: return "the gorilla";
    case game::Family::Tiger: return "the tiger";
    }
    return "the animal";
}

// Counts of zero or less add nothing, and the comma goes in only when something is already there:
// 3 people, 0 sheep and 1 cow give "3 people, 1 cow".
void AddGoal(std::string& out, int count, const char* one, const char* many) {
    if (count <= 0) return;
    if (!out.empty()) out += ", ";
    out += std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string LevelStory(game::Family family, game::Mode mode, int level) {
    // The check uses kLevels, not the tables' own size of ten, so each table needs at least
    // kLevels entries.
    if (level < 0 || level >= LevelObjectives::kLevels) return {};
    const char* text = (mode == game::Mode::City ? kCity : kVillage)[static_cast<std::size_t>(level)];
    std::string name = AnimalName(family);
    std::string capital = name;
    // ASCII arithmetic on the first letter alone: 't' becomes 'T'.
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c == '@') out += capital;
        else if (*c == '#') out += name;
        else out += *c;
    }
    return out;
}

std::string LevelGoals(game::Family family, game::Mode mode, int level) {
    const auto row = LevelObjectives::Find(family, mode, level);
    if (!row) return {};
    std::string eat, smash;
    AddGoal(eat, row->MaleDeadnumber, "person", "people");
    AddGoal(eat, row->SheepDeadnumber, "sheep", "sheep");
    AddGoal(eat, row->RabbiDeadnumber, "rabbit", "rabbits");
    AddGoal(eat, row->CowDeadnumber, "cow", "cows");
    AddGoal(smash, row->BusDeadnumber, "bus", "buses");
    AddGoal(smash, row->BuildingDeadnumber, "building", "buildings");
    std::string out;
    if (!eat.empty()) out += "Eat " + eat + ".";
    // The separating space appears only after an eating part. The std::string wrapper is needed
    // because two plain character pointers cannot be added.
    if (!smash.empty()) out += std::string(out.empty() ? "" : " ") + "Smash " + smash + ".";
    return out;
}

} // namespace content::level
