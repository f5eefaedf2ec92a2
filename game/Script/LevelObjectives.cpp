/*
 * Holds the objectives of each level as a constant table and looks them up by family, mode and
 * level. Families with equal objectives share one entry through a bit mask, and Find returns a
 * copy of the matching row, which GameController::Start spreads over its counters.
 */
#include "game/Script/LevelObjectives.h"


namespace {

using game::Family;
using game::Mode;

// One table line: a mode, a level counted from 0, the families it applies to and their objectives.
struct Entry {
    Mode mode;
    int level;
    unsigned families;  // bit per family, in family order
    // Filled by position, so the table's columns must follow the order of Row's fields.
    LevelObjectives::Row row;
};

// One bit per family lets a line name several: with Family values 0 to 3, D | T is 1 | 8 = 9. Find
// builds its bit with the same shift.
constexpr unsigned D = 1u << static_cast<int>(Family::Dino);
constexpr unsigned B = 1u << static_cast<int>(Family::Bear);
constexpr unsigned G = 1u << static_cast<int>(Family::Gorilla);
constexpr unsigned T = 1u << static_cast<int>(Family::Tiger);

// Columns: ID, myID, humans, sheep, rabbits, cows, buses, buildings.
const Entry kTable[] = {
    {Mode::City, 0, D | T, {2, 0, 2, 0, 0, 0, 0, 0}},
    {Mode::City, 0, B, {2, 0, 1, 0, 0, 0, 0, 0}},
    {Mode::City, 0, G, {2, 0, 3, 0, 0, 0, 0, 0}},
    {Mode::City, 1, D | T, {2, 6, 2, 0, 0, 0, 1, 0}},
    {Mode::City, 1, B, {2, 0, 2, 0, 0, 0, 0, 0}},
    {Mode::City, 1, G, {0, 6, 0, 0, 0, 0, 1, 0}},
    {Mode::City, 2, D | G | T, {2, 6, 1, 0, 0, 0, 2, 0}},
    {Mode::City, 2, B, {2, 6, 1, 0, 0, 0, 1, 0}},
    {Mode::City, 3, D | B | G | T, {2, 6, 2, 0, 0, 0, 2, 0}},
    {Mode::City, 4, D | B | G | T, {2, 7, 2, 0, 0, 0, 0, 1}},
    {Mode::City, 5, D | B | G | T, {0, 7, 0, 0, 0, 0, 2, 2}},
    {Mode::City, 6, D | B | G | T, {2, 6, 3, 0, 0, 0, 2, 0}},
    {Mode::City, 7, D | B | G | T, {2, 6, 2, 0, 0, 0, 2, 3}},
    {Mode::City, 8, D | B | G | T, {2, 6, 4, 0, 0, 0, 4, 2}},
    {Mode::City, 9, D | B | G, {2, 6, 3, 0, 0, 0, 2, 2}},
    {Mode::City, 9, T, {0, 6, 0, 0, 0, 0, 2, 2}},
    {Mode::Village, 0, D | T, {4, 0, 0, 2, 0, 0, 0, 0}},
    {Mode::Village, 0, B, {3, 0, 0, 0, 0, 1, 0, 0}},
    {Mode::Village, 0, G, {5, 0, 0, 0, 2, 0, 0, 0}},
    {Mode::Village, 1, D | G | T, {3, 0, 0, 0, 0, 2, 0, 0}},
    {Mode::Village, 1, B, {4, 0, 0, 2, 0, 0, 0, 0}},
    {Mode::Village, 2, D | B | G | T, {5, 0, 0, 1, 2, 0, 0, 0}},
    {Mode::Village, 3, D | B | G | T, {5, 0, 0, 0, 2, 2, 0, 0}},
    {Mode::Village, 4, D | B | G | T, {4, 0, 0, 3, 0, 2, 0, 0}},
    {Mode::Village, 5, D | B | G | T, {5, 0, 0, 2, 2, 2, 0, 0}},
    {Mode::Village, 6, D | B | G | T, {5, 0, 0, 0, 3, 2, 0, 0}},
    {Mode::Village, 7, D | B | G | T, {5, 0, 0, 3, 3, 2, 0, 0}},
    {Mode::Village, 8, D | B | G | T, {5, 0, 0, 2, 4, 3, 0, 0}},
    {Mode::Village, 9, D | B | G, {5, 0, 0, 2, 3, 2, 0, 0}},
    {Mode::Village, 9, T, {5, 0, 1, 2, 3, 2, 0, 0}},
};

} // namespace

// Reads one count by kind, with the same pairing as GameController::Counter.
int LevelObjectives::Row::CountOf(game::ObjectiveKind kind) const {
    switch (kind) {
    case game::ObjectiveKind::Human: return MaleDeadnumber;
    case game::ObjectiveKind::Cow: return CowDeadnumber;
    case game::ObjectiveKind::Sheep: return SheepDeadnumber;
    case game::ObjectiveKind::Rabbit: return RabbiDeadnumber;
    case game::ObjectiveKind::Bus: return BusDeadnumber;
    case game::ObjectiveKind::Building: return BuildingDeadnumber;
    }
    return 0;  // not reached: every kind is listed
}

// Each family has exactly one line per mode for levels 0 to 9, so line order does not matter; a
// second match would be ignored. For Tiger in Village level 9, the D | B | G line fails the bit
// test and the T line matches, which adds one human.
std::optional<LevelObjectives::Row> LevelObjectives::Find(Family family, Mode mode, int level) {
    const unsigned bit = 1u << static_cast<int>(family);
    for (const Entry& e : kTable)
        if (e.mode == mode && e.level == level && (e.families & bit)) return e.row;
    // Reached for a level outside the table, such as -1 or 10; the caller has to handle the empty
    // result.
    return std::nullopt;
}
