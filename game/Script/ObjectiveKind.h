#pragma once
// What a prey or a prop counts as. The numbers are the ones a prey's `ID`
// and a prop's `myID` hold (the levels' objectives table writes them), so the
// fields stay plain ints and are read through ObjectiveKindOf.
#include <array>
#include <optional>

namespace game {

enum class ObjectiveKind {
    Human = 2,
    Cow = 3,
    Sheep = 4,
    Rabbit = 5,
    Bus = 6,
    Building = 7,
};

// Every kind, in the order the level's counters show them.
inline constexpr std::array<ObjectiveKind, 6> kObjectiveKinds{ObjectiveKind::Human, ObjectiveKind::Sheep,
                                                              ObjectiveKind::Rabbit, ObjectiveKind::Cow,
                                                              ObjectiveKind::Bus, ObjectiveKind::Building};

// The kind an `ID` or `myID` names; none for a number that counts nothing.
constexpr std::optional<ObjectiveKind> ObjectiveKindOf(int id) {
    if (id < static_cast<int>(ObjectiveKind::Human) || id > static_cast<int>(ObjectiveKind::Building)) return std::nullopt;
    return static_cast<ObjectiveKind>(id);
}

constexpr bool IsPrey(ObjectiveKind kind) { return kind <= ObjectiveKind::Rabbit; }

} // namespace game
