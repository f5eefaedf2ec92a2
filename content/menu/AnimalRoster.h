#pragma once
// The animals of each family as the menu shows them: three per family, in
// the order of the family's variants in the level scene, with their prices
// (coins, rising with position; the first animal is free from its first
// showing on) and the colours of their low-poly look.
#include <array>

#include "game/Script/SaveKeys.h"

namespace content::menu {

struct Rgb {
    float r, g, b;
};

struct AnimalLook {
    const char* name;  // the model object's name
    Rgb body;
    Rgb detail;        // belly, mane, stripes, crest
    float size;        // uniform scale of the model
};

struct FamilyRoster {
    game::Family family;
    const char* title;  // shown on the family's panels
    std::array<AnimalLook, 3> animals;
    std::array<int, 3> prices;
};

inline constexpr auto kRosters = std::to_array<FamilyRoster>({
    {game::Family::Dino, "Dino",
     {{{"TRex", {0.36f, 0.55f, 0.25f}, {0.85f, 0.80f, 0.55f}, 1.0f},
       {"Raptor", {0.70f, 0.45f, 0.20f}, {0.95f, 0.85f, 0.70f}, 0.8f},
       {"Spinosaurus", {0.25f, 0.35f, 0.55f}, {0.85f, 0.30f, 0.25f}, 1.2f}}},
     {0, 1000, 2500}},
    {game::Family::Bear, "Bear",
     {{{"BrownBear", {0.45f, 0.30f, 0.18f}, {0.65f, 0.50f, 0.35f}, 1.0f},
       {"PolarBear", {0.92f, 0.92f, 0.88f}, {0.20f, 0.20f, 0.20f}, 1.1f},
       {"Grizzly", {0.35f, 0.25f, 0.15f}, {0.80f, 0.70f, 0.55f}, 1.25f}}},
     {0, 1200, 3000}},
    {game::Family::Gorilla, "Gorilla",
     {{{"Silverback", {0.20f, 0.20f, 0.22f}, {0.70f, 0.70f, 0.72f}, 1.0f},
       {"MountainGorilla", {0.15f, 0.12f, 0.10f}, {0.45f, 0.35f, 0.30f}, 1.1f},
       {"KingGorilla", {0.30f, 0.18f, 0.12f}, {0.95f, 0.75f, 0.20f}, 1.3f}}},
     {0, 1500, 3500}},
    {game::Family::Tiger, "Tiger",
     {{{"BengalTiger", {0.95f, 0.55f, 0.15f}, {0.10f, 0.10f, 0.10f}, 1.0f},
       {"WhiteTiger", {0.95f, 0.95f, 0.92f}, {0.15f, 0.15f, 0.20f}, 1.05f},
       {"Sabertooth", {0.80f, 0.65f, 0.40f}, {0.98f, 0.95f, 0.85f}, 1.2f}}},
     {0, 2000, 4000}},
});
static_assert(kRosters.size() == game::kFamilyCount, "one roster for every family");

inline const FamilyRoster& Roster(game::Family family) { return kRosters[static_cast<std::size_t>(family)]; }

} // namespace content::menu
