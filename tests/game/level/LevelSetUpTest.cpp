// Level set-up on the level scene as the game builds it: every one of the 80
// levels holds what its row asks for, the row's kinds land on the prey and
// prop that started before set-up, and bad keys do not stop the level.
#include <gtest/gtest.h>

#include <map>

#include "game/Script/LevelObjectives.h"
#include "game/Script/AnimalAttck_Main.h"
#include "engine/Animator.h"
#include "content/level/CityMap.h"
#include "content/level/LevelPlan.h"
#include "LevelFixture.h"

using game::Family;
using game::Mode;

namespace leveltest {
namespace level_set_up_test {

// Finds in the loaded scene what set-up is expected to have changed: the level's group, the six
// counters, and the two objects that take the row's kinds. The tests write their choice first,
// call Play(), then compare through these helpers.
class LevelSetUpTest : public LevelSceneFixture {
protected:
    // The table holds pointers to members, indexed by family and then mode. Its rows must stay in
    // the numeric order of Family and its columns in that of Mode, or the tests would look at
    // another level's group. A level past the end of the list throws from at().
    engine::GameObject* Group(Family f, Mode m, int level) {
        static const std::array<std::array<GameController::Objects GameController::*, 2>, 4> groups{{
            {&GameController::DinoCityLevel, &GameController::DinoVillageLevel},
            {&GameController::BearCityLevel, &GameController::BearVillageLevel},
            {&GameController::GorillaCityLevel, &GameController::GorillaVillageLevel},
            {&GameController::TigerCityLevel, &GameController::TigerVillageLevel},
        }};
        const auto& list = Controller().*groups[static_cast<std::size_t>(f)][static_cast<std::size_t>(m)];
        return list.at(static_cast<std::size_t>(level)).get();
    }
    // The order is humans, sheep, rabbits, cows, buses, buildings; the expected lists in the tests
    // below rely on it.
    static std::vector<int> CountersOf(const GameController& c) {
        return {c.MaleDeadnumber, c.SheepDeadnumber, c.RabbiDeadnumber, c.CowDeadnumber, c.BusDeadnumber, c.BuildingDeadnumber};
    }
    // Recognises the bus by its place on the ground, within 0.01 units, because its kind is the
    // very thing set-up may change. Returns null when no prop stands there.
    ObjectBreak* DepotBus() {
        for (ObjectBreak* b : Under<ObjectBreak>(*Controller().City))
            if (glm::distance(glm::vec2(b->gameObject()->position().x, b->gameObject()->position().z), content::level::city::kDepotBus) < 0.01f)
                return b;
        return nullptr;
    }
    // Under() walks depth first with children in their own order, so the back of the list is the
    // last prey in the village's tree. The result is null when the village has no prey.
    AnimalAttack* LastVillageWanderer() {
        const auto prey = Under<AnimalAttack>(*Controller().Village);
        return prey.empty() ? nullptr : prey.back();
    }
};

TEST_F(LevelSetUpTest, EveryLevelHoldsWhatItsRowAsksWithKindsSetInTheScene) {
    // Four families, two modes and ten levels make the 80 cases, each with a fresh load of the
    // scene.
    for (int f = 0; f < 4; ++f)
        for (int m = 0; m < 2; ++m)
            for (int level = 0; level < 10; ++level) {
                const auto family = static_cast<Family>(f);
                const auto mode = static_cast<Mode>(m);
                SCOPED_TRACE(testing::Message() << "family " << f << " mode " << m << " level " << level);
                // The remainder runs through the three animals as the level rises: level 4 plays
                // animal 1, level 5 animal 2.
                Choose(family, mode, level, level % 3);
                Play();
                const auto row = LevelObjectives::Find(family, mode, level);
                ASSERT_TRUE(row);
                engine::GameObject* group = Group(family, mode, level);
                ASSERT_TRUE(group->activeInHierarchy());
                // Prey and props share one tally because both carry objective kind numbers.
                // Looking up a kind that was not met gives 0.
                std::map<int, int> kinds;
                for (const AnimalAttack* prey : Under<AnimalAttack>(*group)) ++kinds[prey->ID];
                for (const ObjectBreak* prop : Under<ObjectBreak>(*group)) ++kinds[prop->myID];
                // At least as many, not exactly: a group may hold more of a kind than its row asks
                // for.
                for (game::ObjectiveKind kind : game::kObjectiveKinds)
                    EXPECT_GE(kinds[static_cast<int>(kind)], row->CountOf(kind)) << "kind " << static_cast<int>(kind);
                // The counters, unlike the objects, must equal the row exactly.
                EXPECT_EQ(CountersOf(Controller()),
                          (std::vector<int>{row->MaleDeadnumber, row->SheepDeadnumber, row->RabbiDeadnumber, row->CowDeadnumber,
                                            row->BusDeadnumber, row->BuildingDeadnumber}));
                const int catchers = static_cast<int>(Under<AnimalAttck_Main>(*group).size());
                EXPECT_EQ(catchers, content::level::LevelPlan::CatchersFor(level));
                // The equality works both ways: levels 0 and 1 have no catchers, and from level 2
                // on there is at least one.
                EXPECT_EQ(level < 2, catchers == 0);
                // Exactly one animal in play: the chosen one.
                ASSERT_EQ(engine::GameObject::FindGameObjectsWithTag("Animal").size(), 1u);
                // The lists stand in family order, as f indexes them: Dino2Players belongs to the
                // second family and Dino4Players to the fourth, the Tigers.
                const GameController::Objects* players[] = {&Controller().DinoPlayers, &Controller().Dino2Players,
                                                            &Controller().Dino3Players, &Controller().Dino4Players};
                EXPECT_EQ(engine::GameObject::FindWithTag("Animal"), players[f]->at(static_cast<std::size_t>(level % 3)).get());
                EXPECT_EQ(Controller().GameOver, 0);
            }
}

TEST_F(LevelSetUpTest, RowCountersMatchTheTableForItsIrregularAndPlainRows) {
    struct Case {
        Family family;
        Mode mode;
        int level;
        std::vector<int> counters;  // humans, sheep, rabbits, cows, buses, buildings
    };
    // The numbers are written out here instead of being read from LevelObjectives, so a changed
    // table row fails this test even while the controller and the table still agree.
    const Case cases[] = {
        {Family::Bear, Mode::City, 0, {1, 0, 0, 0, 0, 0}},    {Family::Gorilla, Mode::City, 0, {3, 0, 0, 0, 0, 0}},
        {Family::Gorilla, Mode::City, 1, {0, 0, 0, 0, 1, 0}}, {Family::Dino, Mode::City, 1, {2, 0, 0, 0, 1, 0}},
        {Family::Bear, Mode::City, 2, {1, 0, 0, 0, 1, 0}},    {Family::Tiger, Mode::City, 5, {0, 0, 0, 0, 2, 2}},
        {Family::Gorilla, Mode::City, 7, {2, 0, 0, 0, 2, 3}}, {Family::Tiger, Mode::City, 9, {0, 0, 0, 0, 2, 2}},
        {Family::Bear, Mode::Village, 0, {0, 0, 0, 1, 0, 0}}, {Family::Bear, Mode::Village, 1, {0, 2, 0, 0, 0, 0}},
        {Family::Dino, Mode::Village, 8, {0, 2, 4, 3, 0, 0}}, {Family::Bear, Mode::Village, 9, {0, 2, 3, 2, 0, 0}},
        {Family::Tiger, Mode::Village, 9, {1, 2, 3, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(c.family) << " level " << c.level);
        Choose(c.family, c.mode, c.level);
        Play();
        EXPECT_EQ(CountersOf(Controller()), c.counters);
    }
}

TEST_F(LevelSetUpTest, RowKindsLandOnTheDepotBusAndTheLastVillageWanderer) {
    struct Case {
        Family family;
        Mode mode;
        int level;
        int busKind;       // the depot bus after set-up
        int wandererKind;  // the last sheep of the village after set-up
    };
    // City 4 writes ID 2 and myID 7; Village 0 of the Gorillas ID 5; City 1
    // of the Gorillas myID 6 and no ID.
    for (const Case& c : {Case{Family::Dino, Mode::City, 4, 7, 2}, Case{Family::Gorilla, Mode::Village, 0, 6, 5},
                          Case{Family::Gorilla, Mode::City, 1, 6, 4}}) {
        // Where a row writes no kind, the scene's own must remain: 4 on the wanderer for Gorilla
        // City 1, and 6 on the bus for Gorilla Village 0.
        Choose(c.family, c.mode, c.level);
        Play();
        // Both objects can be found whichever world is in play, since Under() visits inactive
        // objects too.
        ASSERT_NE(DepotBus(), nullptr);
        ASSERT_NE(LastVillageWanderer(), nullptr);
        EXPECT_EQ(DepotBus()->myID, c.busKind);
        EXPECT_EQ(LastVillageWanderer()->ID, c.wandererKind);
        // Every other prop and prey kept the kind the scene gave it.
        for (const ObjectBreak* b : Under<ObjectBreak>(*Group(c.family, c.mode, c.level)))
            EXPECT_TRUE(b->myID == 6 || b->myID == 7 || b->myID == 0);
    }
}

TEST_F(LevelSetUpTest, SelectedAnimalOutsideTheVariantsLogsOneErrorAndTheLevelStillRuns) {
    // The nearest values on either side of the valid range 0 to 2.
    for (int animal : {3, -1}) {
        // Emptied in each round, so that the count below covers this load alone.
        engine::Log::Clear();
        Choose(Family::Dino, Mode::City, 0, animal);
        Play();
        EXPECT_EQ(Errors().size(), 1u) << animal;
        EXPECT_EQ(engine::GameObject::FindWithTag("Animal"), nullptr);
        EXPECT_TRUE(Group(Family::Dino, Mode::City, 0)->activeInHierarchy());
        // The level part of set-up still runs without an animal: Dino City 0 asks for two humans.
        EXPECT_EQ(Controller().MaleDeadnumber, 2);
        // Two seconds of play without an animal must neither complete nor lose the level.
        Frames(120);
        EXPECT_EQ(Controller().GameOver, 0);
    }
}

TEST_F(LevelSetUpTest, LevelKeyOutsideTheLevelsLogsOneErrorAndTheLevelCompletes) {
    // The levels run from 0 to 9, so 12 has no row.
    Choose(Family::Bear, Mode::Village, 12);
    Play();
    EXPECT_EQ(Errors().size(), 1u);
    // The key's value is kept as read, not clamped into range.
    EXPECT_EQ(Controller().BearVillageLv, 12);
    // Without a row the counters stay at 0. Nothing is left to count, so the first frame completes
    // the level and GameOver becomes 1.
    EXPECT_EQ(CountersOf(Controller()), (std::vector<int>(6, 0)));
    EXPECT_TRUE(Controller().Village->activeInHierarchy());
    EXPECT_FALSE(Controller().City->activeInHierarchy());
    EXPECT_NE(engine::GameObject::FindWithTag("Animal"), nullptr);
    EXPECT_EQ(GameController::GameOver, 1);
    // Six seconds at 1/60, enough for the completed level to move on to the GameOver scene.
    Frames(360);
    EXPECT_EQ(Scene(), "GameOver");
}

TEST_F(LevelSetUpTest, BothModeFlagsBuildTheCity) {
    Choose(Family::Tiger, Mode::Village, 3);
    // Written after Choose(), which sets the City flag to 0 for a Village level. Now both flags
    // are 1, with City level 6 and Village level 3 stored.
    Store().SetInt("tCity", 1);
    Store().SetInt("tLevel_1", 6);
    Play();
    EXPECT_TRUE(Controller().City->activeInHierarchy());
    EXPECT_FALSE(Controller().Village->activeInHierarchy());
    EXPECT_TRUE(Group(Family::Tiger, Mode::City, 6)->activeInHierarchy());
    EXPECT_FALSE(Group(Family::Tiger, Mode::Village, 3)->activeInHierarchy());
    EXPECT_EQ(Controller().TigerCityLv, 6);
    // Stays 0 although the Village key holds 3: with both flags set, the Village level is not
    // taken up.
    EXPECT_EQ(Controller().TigerVillageLv, 0);
}

TEST_F(LevelSetUpTest, EachFamilyWhoseFlagIsSetIsSetUpInFamilyOrder) {
    // Two flags set: each family is set up as if alone, Dino before Tiger, so
    // the later one decides the world shown, the animator and the counters.
    Choose(Family::Dino, Mode::City, 0, 1);
    // Without alone=false, Choose() would reset the statics and clear the Dino flag just set.
    Choose(Family::Tiger, Mode::Village, 9, 2, /*alone=*/false);
    Play();
    const GameController& c = Controller();
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Animal").size(), 2u);
    ASSERT_TRUE(c.DinoCurrentPlayer);
    ASSERT_TRUE(c.TigerCurrentPlayer);
    EXPECT_EQ(c.DinoCurrentPlayer.get(), c.DinoPlayers.at(1).get());
    EXPECT_EQ(c.TigerCurrentPlayer.get(), c.Dino4Players.at(2).get());
    EXPECT_TRUE(c.DinoCurrentPlayer->activeSelf());
    EXPECT_TRUE(c.TigerCurrentPlayer->activeSelf());
    // Both animals stay in play, but the controller keeps one animator, that of the family set up
    // last.
    EXPECT_EQ(c.anim.get(), c.TigerCurrentPlayer->GetComponent<engine::Animator>());
    // activeSelf asks about the object's own switch, whatever its parents do. It therefore still
    // shows what Dino's set-up turned on after Tiger's has hidden the City.
    EXPECT_TRUE(Group(Family::Dino, Mode::City, 0)->activeSelf());
    EXPECT_TRUE(Group(Family::Tiger, Mode::Village, 9)->activeSelf());
    EXPECT_TRUE(c.CityDino->activeSelf());
    EXPECT_TRUE(c.VillageTiger->activeSelf());
    EXPECT_TRUE(c.DinoCityPanel.at(0)->activeSelf());
    EXPECT_TRUE(c.TigerVillagePanel.at(9)->activeSelf());
    EXPECT_TRUE(c.Citytextbar->activeSelf());
    EXPECT_TRUE(c.Villagetextbar->activeSelf());
    EXPECT_TRUE(c.Village->activeSelf());
    EXPECT_FALSE(c.City->activeSelf());
    EXPECT_EQ(c.DinoCityLv, 0);
    EXPECT_EQ(c.TigerVillageLv, 9);
    // The row of Tiger Village 9 alone. Dino City 0 asks for two humans, so adding the rows up
    // would give 3 in the first place.
    EXPECT_EQ(CountersOf(c), (std::vector<int>{1, 2, 3, 2, 0, 0}));

    // A later family with no mode chosen gets its animal and nothing more: the
    // earlier family's level stands.
    Choose(Family::Bear, Mode::City, 4);
    Choose(Family::Gorilla, Mode::City, 7, 1, /*alone=*/false);
    // Choose() has just set this flag to 1 and the Village flag to 0; clearing it leaves the
    // Gorillas without a mode.
    Store().SetInt("dino3City", 0);
    Play();
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Animal").size(), 2u);
    ASSERT_TRUE(Controller().GorillaCurrentPlayer);
    EXPECT_TRUE(Controller().GorillaCurrentPlayer->activeSelf());
    // The animator changes hands even though the level in play is still the Bears'.
    EXPECT_EQ(Controller().anim.get(), Controller().GorillaCurrentPlayer->GetComponent<engine::Animator>());
    EXPECT_TRUE(Group(Family::Bear, Mode::City, 4)->activeInHierarchy());
    EXPECT_FALSE(Group(Family::Gorilla, Mode::City, 7)->activeSelf());
    EXPECT_EQ(Controller().BearCityLv, 4);
    // The stored key is 7, but with no mode chosen it does not reach the controller.
    EXPECT_EQ(Controller().GorillaCityLv, 0);
    EXPECT_EQ(CountersOf(Controller()), (std::vector<int>{2, 0, 0, 0, 0, 1}));
}

TEST_F(LevelSetUpTest, NoFamilyChosenShowsNoAnimalAndCompletesAtOnce) {
    ResetStatics();
    Play();
    EXPECT_EQ(engine::GameObject::FindWithTag("Animal"), nullptr);
    EXPECT_EQ(CountersOf(Controller()), (std::vector<int>(6, 0)));
    // With every counter at 0 the first frame already completes the level.
    EXPECT_EQ(GameController::GameOver, 1);
    EXPECT_TRUE(Controller().LevelCompleted->gameObject()->activeInHierarchy());
    // Having no family is not treated as an error, unlike an animal or level key out of range.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelSetUpTest, SetUpResetsPropsScoreAndLeavesTheLastOutcome) {
    Choose(Family::Dino, Mode::City, 3);
    // Both values are set after Choose(), which resets the statics and would wipe them.
    GameController::PropsScore = 40;
    GameController::GameOver = 2;
    Play();
    EXPECT_EQ(GameController::PropsScore, 0);
    // The outcome 2 outlasts set-up and the first frame; set-up clears the props score but not
    // this.
    EXPECT_EQ(GameController::GameOver, 2);
}

TEST_F(LevelSetUpTest, WithNoPreyOrPropRegisteredTheKindWritesAreLeftOut) {
    // A bare level scene: a controller and nothing for it to write into.
    Eng().RegisterScene({"Bare", 9, [] { engine::GameObject::Create("GameController")->AddComponent<GameController>(); }});
    // This level's row writes a kind to a prey and to a prop, so both writes meet an empty
    // Instance.
    Choose(Family::Dino, Mode::City, 4);
    // Loaded directly because Play() would load the full level scene.
    ASSERT_TRUE(Eng().LoadNow("Bare"));
    EXPECT_EQ(AnimalAttack::Instance.get(), nullptr);
    EXPECT_EQ(ObjectBreak::Instance.get(), nullptr);
    // Set-up happens in this frame, with no prey or prop to write to.
    Frames(1);
    ASSERT_NE(GameController::Instance.get(), nullptr);
    // The counters do not depend on the kind writes: two humans and one building still come from
    // the row.
    EXPECT_EQ(CountersOf(Controller()), (std::vector<int>{2, 0, 0, 0, 0, 1}));
}

} // namespace
} // namespace leveltest
