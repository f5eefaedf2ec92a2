#pragma once
// The family flags in family order, and the family they name.
#include <array>
#include <optional>

#include "game/Script/Dino2Selection.h"
#include "game/Script/Dino3Selection.h"
#include "game/Script/Dino4Selection.h"
#include "game/Script/DinoSelection.h"
#include "game/Script/SaveKeys.h"

namespace game {

inline int& FamilyFlag(Family family) {
    static int* const flags[] = {&DinoSelection::dinoselect, &Dino2Selection::bearselect,
                                 &Dino3Selection::gorillaselect, &Dino4Selection::tigerselect};
    static_assert(std::size(flags) == kFamilyCount, "one flag for every family");
    return *flags[static_cast<std::size_t>(family)];
}

// The first family, in the order Dino, Bear, Gorilla, Tiger, whose flag is 1.
inline std::optional<Family> FirstChosenFamily() {
    for (const FamilyKeys& keys : SaveKeys::Families)
        if (FamilyFlag(keys.family) == 1) return keys.family;
    return std::nullopt;
}

} // namespace game
