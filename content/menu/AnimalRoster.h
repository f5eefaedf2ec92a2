#pragma once
// The animals of each family as the menu shows them: three per family, in
// the order of the family's variants in the level scene, with their prices
// (coins, rising with position; the first animal is free from its first
// showing on) and the size the menu shows each at.
#include <array>

#include "game/Script/SaveKeys.h"

namespace content::menu {

struct AnimalLook {
    const char* name;  // the model's name and its object's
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
     {{{"TRex", 1.0f}, {"Raptor", 0.8f}, {"Spinosaurus", 1.2f}}},
     {0, 1000, 2500}},
    {game::Family::Bear, "Bear",
     {{{"BrownBear", 1.0f}, {"PolarBear", 1.1f}, {"Grizzly", 1.25f}}},
     {0, 1200, 3000}},
    {game::Family::Gorilla, "Gorilla",
     {{{"Silverback", 1.0f}, {"MountainGorilla", 1.1f}, {"KingGorilla", 1.3f}}},
     {0, 1500, 3500}},
    {game::Family::Tiger, "Tiger",
     {{{"BengalTiger", 1.0f}, {"WhiteTiger", 1.05f}, {"Sabertooth", 1.2f}}},
     {0, 2000, 4000}},
});
static_assert(kRosters.size() == game::kFamilyCount, "one roster for every family");

inline const FamilyRoster& Roster(game::Family family) { return kRosters[static_cast<std::size_t>(family)]; }

} // namespace content::menu
