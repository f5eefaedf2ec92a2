// The objectives of all 80 levels, written out here by hand rather than read
// from the game's own table, so that a wrong entry in that table shows: set-up
// on a small scene with one prey and one prop must leave the six counters and
// the two kinds exactly as listed.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"

using game::Family;
using game::Mode;

namespace leveltest {
namespace objectives_table_test {

constexpr unsigned D = 1u, B = 2u, G = 4u, T = 8u, All = D | B | G | T;
constexpr int kNone = 0;  // the row writes no kind
// What the prey and the prop of the small scene hold before set-up: a kind
// no row writes, so an unwritten kind shows.
constexpr int kSceneKind = 99;

struct Row {
    Mode mode;
    int level;
    unsigned families;
    int ID, myID;
    int humans, sheep, rabbits, cows, buses, buildings;
};

// clang-format off
const Row kRows[] = {
    {Mode::City,    0, D | T,     2,     kNone, 2, 0, 0, 0, 0, 0},
    {Mode::City,    0, B,         2,     kNone, 1, 0, 0, 0, 0, 0},
    {Mode::City,    0, G,         2,     kNone, 3, 0, 0, 0, 0, 0},
    {Mode::City,    1, D | T,     2,     6,     2, 0, 0, 0, 1, 0},
    {Mode::City,    1, B,         2,     kNone, 2, 0, 0, 0, 0, 0},
    {Mode::City,    1, G,         kNone, 6,     0, 0, 0, 0, 1, 0},
    {Mode::City,    2, D | G | T, 2,     6,     1, 0, 0, 0, 2, 0},
    {Mode::City,    2, B,         2,     6,     1, 0, 0, 0, 1, 0},
    {Mode::City,    3, All,       2,     6,     2, 0, 0, 0, 2, 0},
    {Mode::City,    4, All,       2,     7,     2, 0, 0, 0, 0, 1},
    {Mode::City,    5, All,       kNone, 7,     0, 0, 0, 0, 2, 2},
    {Mode::City,    6, All,       2,     6,     3, 0, 0, 0, 2, 0},
    {Mode::City,    7, All,       2,     6,     2, 0, 0, 0, 2, 3},
    {Mode::City,    8, All,       2,     6,     4, 0, 0, 0, 4, 2},
    {Mode::City,    9, D | B | G, 2,     6,     3, 0, 0, 0, 2, 2},
    {Mode::City,    9, T,         kNone, 6,     0, 0, 0, 0, 2, 2},
    {Mode::Village, 0, D | T,     4,     kNone, 0, 2, 0, 0, 0, 0},
    {Mode::Village, 0, B,         3,     kNone, 0, 0, 0, 1, 0, 0},
    {Mode::Village, 0, G,         5,     kNone, 0, 0, 2, 0, 0, 0},
    {Mode::Village, 1, D | G | T, 3,     kNone, 0, 0, 0, 2, 0, 0},
    {Mode::Village, 1, B,         4,     kNone, 0, 2, 0, 0, 0, 0},
    {Mode::Village, 2, All,       5,     kNone, 0, 1, 2, 0, 0, 0},
    {Mode::Village, 3, All,       5,     kNone, 0, 0, 2, 2, 0, 0},
    {Mode::Village, 4, All,       4,     kNone, 0, 3, 0, 2, 0, 0},
    {Mode::Village, 5, All,       5,     kNone, 0, 2, 2, 2, 0, 0},
    {Mode::Village, 6, All,       5,     kNone, 0, 0, 3, 2, 0, 0},
    {Mode::Village, 7, All,       5,     kNone, 0, 3, 3, 2, 0, 0},
    {Mode::Village, 8, All,       5,     kNone, 0, 2, 4, 3, 0, 0},
    {Mode::Village, 9, D | B | G, 5,     kNone, 0, 2, 3, 2, 0, 0},
    {Mode::Village, 9, T,         5,     kNone, 1, 2, 3, 2, 0, 0},
};
// clang-format on

class ObjectivesTableTest : public LevelSceneFixture {
protected:
    ObjectivesTableTest() {
        // One prey and one prop that start before the controller, as the level
        // scene has them, and nothing else.
        Eng().RegisterScene({"Objectives", 9, [] {
                                 engine::GameObject::Create("Prey")->AddComponent<AnimalAttack>()->ID = kSceneKind;
                                 engine::GameObject::Create("Prop")->AddComponent<ObjectBreak>()->myID = kSceneKind;
                                 engine::GameObject::Create("GameController")->AddComponent<GameController>();
                             }});
    }
};

TEST_F(ObjectivesTableTest, EveryFamilyModeAndLevelStartsWithItsListedObjectives) {
    int covered[4][2][10] = {};
    for (const Row& row : kRows)
        for (int f = 0; f < 4; ++f) {
            if (!(row.families & (1u << f))) continue;
            const auto family = static_cast<Family>(f);
            const int m = static_cast<int>(row.mode);
            ++covered[f][m][row.level];
            SCOPED_TRACE(testing::Message() << game::SaveKeys::Of(family).name << (m == 0 ? " City " : " Village ")
                                            << row.level);
            Choose(family, row.mode, row.level);
            ASSERT_TRUE(Eng().LoadNow("Objectives"));
            Frames(1);
            ASSERT_NE(GameController::Instance.get(), nullptr);
            ASSERT_NE(AnimalAttack::Instance.get(), nullptr);
            ASSERT_NE(ObjectBreak::Instance.get(), nullptr);
            const GameController& c = Controller();
            EXPECT_EQ((std::vector<int>{c.MaleDeadnumber, c.SheepDeadnumber, c.RabbiDeadnumber, c.CowDeadnumber,
                                        c.BusDeadnumber, c.BuildingDeadnumber}),
                      (std::vector<int>{row.humans, row.sheep, row.rabbits, row.cows, row.buses, row.buildings}));
            EXPECT_EQ(AnimalAttack::Instance->ID, row.ID == kNone ? kSceneKind : row.ID);
            EXPECT_EQ(ObjectBreak::Instance->myID, row.myID == kNone ? kSceneKind : row.myID);
        }
    // The list above names every level once.
    for (int f = 0; f < 4; ++f)
        for (int m = 0; m < 2; ++m)
            for (int level = 0; level < 10; ++level)
                EXPECT_EQ(covered[f][m][level], 1) << "family " << f << " mode " << m << " level " << level;
}

} // namespace
} // namespace leveltest
