// Playing a level through `rampage drive` with the input a player has and
// the driver's teleport: energy and the attack controls, eating, the score
// label, the prey's flight and the houses.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/LevelTestSupport.h"

using leveltest::EnterLevel;
using leveltest::Point;
using testsupport::DriveProcess;
using testsupport::TempDir;

namespace level_play_test {

// Plays single levels in a real game process and checks what attacks, eating, houses and prey do
// to energy, score and objects. The tests place the animal by teleport instead of steering it,
// then step a few frames so that contacts and distances take effect before they query the state.
// Objects followed through their own removal are addressed by an "@" id taken beforehand, because
// an indexed name depends on which objects are still there. Replies begin with "ok ", which is why
// three characters are cut off before a value is used.
class LevelPlayTest : public ::testing::Test {
protected:
    TempDir dir;
    DriveProcess drive{{"--fresh", "--data-dir", dir.path()}};

    // The K-th live prey whose kind is `kind`, by its object id.
    std::string PreyOfKind(int kind) {
        // An error reply has no number after its third character, so std::stoi throws and the test
        // fails there.
        const std::string count = drive("count AnimalAttack");
        const int n = std::stoi(count.substr(3));
        // The first match wins. Its index is turned into an id, for instance a reply of "ok 57"
        // into "@57", which still names the same object after other prey have gone.
        for (int k = 0; k < n; ++k)
            if (drive("get AnimalAttack#" + std::to_string(k) + ".ID") == "ok " + std::to_string(kind))
                return "@" + drive("id AnimalAttack#" + std::to_string(k) + ".anim").substr(3);
        // An empty string means that no prey has this kind; it is not a usable object name.
        return {};
    }

    // Where the body of the animal touches the house by a tenth of a unit,
    // on the side facing the park's middle.
    Point TouchingHouse(Point house, Point park) {
        float dx = park.x - house.x, dz = park.z - house.z;
        // The two points must differ on the ground, since a zero length would make the division
        // below yield no usable direction.
        const float len = std::sqrt(dx * dx + dz * dz);
        dx /= len;
        dz /= len;
        // With the house at x 10 and the park at x 0 on the same z, the direction is -1 and the
        // result is x = 10 - 3.1 = 6.9.
        return {house.x + dx * 3.1f, 0.0f, house.z + dz * 3.1f};
    }
};

TEST_F(LevelPlayTest, FiveAttacksUseUpTheEnergyAndOneEatenPreyGivesItBack) {
    EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    // Energy starts at 100 and is 0 after five attacks, so each one costs 20.
    for (int k = 0; k < 5; ++k) {
        ASSERT_EQ(drive("attack"), "ok");
        drive("frames 1");
    }
    EXPECT_EQ(drive("get GameController.health"), "ok 0");
    EXPECT_EQ(drive("active GameController.Attack1"), "ok false");
    EXPECT_EQ(drive("active GameController.Attack2"), "ok true");
    EXPECT_EQ(drive("fill GameController.healthbar"), "ok 0");
    const auto animator = drive.Send("anim GameController.DinoCurrentPlayer");
    // Five, not six: this is read before the extra press below, which no longer spends energy.
    EXPECT_NE(std::find(animator.items.begin(), animator.items.end(), "IsAttack fired 5"), animator.items.end());
    // The tired control only tells the player to eat.
    ASSERT_EQ(drive("attack"), "ok");
    EXPECT_EQ(drive("get GameController.health"), "ok 0");
    EXPECT_EQ(drive("active GameController.EatSomeAnimal"), "ok true");
    drive("wait 2.05");
    EXPECT_EQ(drive("active GameController.EatSomeAnimal"), "ok false");

    const std::string prey = PreyOfKind(2);
    ASSERT_FALSE(prey.empty());
    ASSERT_EQ(leveltest::MouthOnto(drive, leveltest::ParsePoint(drive("pos " + prey))), "ok");
    drive("frames 2");
    // One prey gives back 20, the price of one attack, and that is enough to swap the tired
    // control for the attack control again.
    EXPECT_EQ(drive("get GameController.health"), "ok 20");
    EXPECT_EQ(drive("active GameController.Attack1"), "ok true");
    EXPECT_EQ(drive("active GameController.Attack2"), "ok false");
}

TEST_F(LevelPlayTest, EatenPreyCountsOncePaysItsScoreAndIsGoneThreeSecondsLater) {
    EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    const std::string prey = PreyOfKind(2);
    ASSERT_FALSE(prey.empty());
    EXPECT_EQ(drive("body " + prey), "ok 2");
    ASSERT_EQ(leveltest::MouthOnto(drive, leveltest::ParsePoint(drive("pos " + prey))), "ok");
    drive("frames 1");
    // The counter runs down towards zero: this level starts with two humans to eat, so one is
    // left.
    EXPECT_EQ(drive("get GameController.MaleDeadnumber"), "ok 1");
    EXPECT_EQ(drive("get AnimalAttack.Currentscore"), "ok 10");
    const auto body = drive.Send("body " + prey);
    ASSERT_EQ(body.status, "ok 2");
    // With its collider off and its rigidbody kinematic, the eaten prey takes no further part in
    // collisions while it is carried.
    EXPECT_EQ(body.items[0], "collider capsule enabled=false trigger=false");
    EXPECT_EQ(body.items[1], "rigidbody kinematic=true position=xyz rotation=none");
    const auto sounds = drive.Send("sounds");
    EXPECT_NE(std::find(sounds.items.begin(), sounds.items.end(), "human_scream Human"), sounds.items.end());
    // Carried in the mouth for the rest of its three seconds, it is not counted again.
    drive("frames 120");
    EXPECT_EQ(drive("get GameController.MaleDeadnumber"), "ok 1");
    EXPECT_EQ(drive("get AnimalAttack.Currentscore"), "ok 10");
    EXPECT_EQ(drive("exists " + prey), "ok true");
    // After the frame that ate it, 120 + 60 = 180 frames have passed, which is three seconds at 60
    // frames a second.
    drive("frames 60");
    EXPECT_EQ(drive("exists " + prey), "ok false");
}

TEST_F(LevelPlayTest, ScoreLabelShowsPreyPointsPlusPropPoints) {
    EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    const std::string prey = PreyOfKind(2);
    ASSERT_EQ(leveltest::MouthOnto(drive, leveltest::ParsePoint(drive("pos " + prey))), "ok");
    drive("frames 1");
    const Point park = leveltest::ParsePoint(drive("pos GameController.DinoSpawnCity[0]"));
    ASSERT_EQ(leveltest::Teleport(drive, park), "ok");
    // Lets frames run in the park first, so that the move to the house begins a new contact.
    drive("frames 2");
    const Point house = leveltest::ParsePoint(drive("pos Breakhouse#0.anim"));
    ASSERT_EQ(leveltest::Teleport(drive, TouchingHouse(house, park)), "ok");
    drive("frames 3");
    ASSERT_EQ(leveltest::Teleport(drive, park), "ok");
    drive("frames 1");
    EXPECT_EQ(drive("get GameController.PropsScore"), "ok 3");
    // 10 points for the prey and 3 for one touch of the house.
    EXPECT_EQ(drive("text GameController.Scoretext"), "ok 13");
}

TEST_F(LevelPlayTest, ShortTouchesOfAHousePayEachTimeAndAQuarterSecondOneBreaksIt) {
    EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    const Point park = leveltest::ParsePoint(drive("pos GameController.DinoSpawnCity[0]"));
    const std::string house = "@" + drive("id Breakhouse#0.anim").substr(3);
    const Point touch = TouchingHouse(leveltest::ParsePoint(drive("pos " + house)), park);
    // Each touch lasts 6 frames, a tenth of a second. The five together make half a second, twice
    // what breaks a house, so the house survives only because leaving it sets the time back to 0.
    for (int k = 0; k < 5; ++k) {
        leveltest::Teleport(drive, touch);
        drive("frames 6");
        EXPECT_EQ(drive("get " + house + ".Breakhouse.delaytime"), "ok true");
        leveltest::Teleport(drive, park);
        drive("frames 2");
        EXPECT_EQ(drive("get " + house + ".Breakhouse.time"), "ok 0");
    }
    // Five touches at 3 points each.
    EXPECT_EQ(drive("get GameController.PropsScore"), "ok 15");
    EXPECT_EQ(drive("body " + house), "ok 2");
    EXPECT_EQ(drive.Send("body " + house).items[1], "rigidbody kinematic=true position=none rotation=none");
    // Reading the sounds also empties the list, so the collapse found further down must come from
    // the long touch.
    drive("sounds");

    leveltest::Teleport(drive, touch);
    // 15 frames at 60 a second are exactly the quarter second that breaks the house.
    drive("frames 15");
    leveltest::Teleport(drive, park);
    // No frame has run since the teleport away, so the sixth payment, 15 + 3, was made during the
    // touch itself.
    EXPECT_EQ(drive("get GameController.PropsScore"), "ok 18");
    // A broken house is no longer kinematic, which hands it over to the physics.
    EXPECT_EQ(drive.Send("body " + house).items[1], "rigidbody kinematic=false position=none rotation=none");
    EXPECT_EQ(drive("active " + house + ".Breakhouse.RewardParti"), "ok true");
    const auto sounds = drive.Send("sounds");
    EXPECT_NE(std::find(sounds.items.begin(), sounds.items.end(), "house_collapse House"), sounds.items.end());
    // The house is still there 95 frames after the touch and gone by 125, which puts its removal
    // around the two-second mark.
    drive("frames 95");
    EXPECT_EQ(drive("exists " + house), "ok true");
    drive("frames 30");
    EXPECT_EQ(drive("exists " + house), "ok false");
}

TEST_F(LevelPlayTest, PreyRunsAtExactlyTwentyUnitsAndWalksJustBeyond) {
    EnterLevel(drive, "Dino", "Village", 0);
    drive("frames 1");
    // The lone cow grazes on the spot at whole coordinates, so distances are exact.
    std::string cow;
    // The cow is recognised by having no waypoint component: its "waypc" reads "none".
    const int n = std::stoi(drive("count AnimalAttack").substr(3));
    for (int k = 0; k < n && cow.empty(); ++k)
        if (drive("get AnimalAttack#" + std::to_string(k) + ".waypc") == "ok none") cow = "AnimalAttack#" + std::to_string(k);
    ASSERT_FALSE(cow.empty());
    const Point at = leveltest::ParsePoint(drive("pos " + cow + ".anim"));
    ASSERT_EQ(at.x, std::round(at.x));
    const std::string z = " 0 " + std::to_string(static_cast<int>(at.z));
    // The same z is kept, so the distance lies along x alone. A cow at x 12 puts the player at 32,
    // exactly 20 away, and the limit itself still counts as near.
    ASSERT_EQ(drive("teleport " + std::to_string(static_cast<int>(at.x) + 20) + z), "ok");
    drive("frames 1");
    auto gait = drive.Send("anim " + cow + ".anim");
    ASSERT_GE(gait.items.size(), 2u);
    EXPECT_EQ(gait.items[0], "walk false");
    EXPECT_EQ(gait.items[1], "run true");
    char beyond[32];
    // Three decimals keep the extra thousandth: for a cow at x 12 the command carries 32.001.
    std::snprintf(beyond, sizeof beyond, "%.3f", static_cast<double>(at.x) + 20.001);
    ASSERT_EQ(drive(std::string("teleport ") + beyond + z), "ok");
    drive("frames 1");
    gait = drive.Send("anim " + cow + ".anim");
    EXPECT_EQ(gait.items[0], "walk true");
    EXPECT_EQ(gait.items[1], "run false");
}

TEST_F(LevelPlayTest, TheLevelScreensLinkButtonOpensItsLinkWhileThePlayGoesOn) {
    const std::string link = "https://play.google.com/store/apps/details?id=animal.rampage";
    EnterLevel(drive, "Bear", "Village", 2);
    drive("frames 1");
    // Read once before the press, so that the single entry expected below is the one from this
    // button.
    drive("opened");
    const auto buttons = drive.Items("buttons");
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "GameController.Refrence " + link), buttons.end());
    ASSERT_EQ(drive("press GameController.Refrence " + link), "ok");
    const auto opened = drive.Send("opened");
    ASSERT_EQ(opened.status, "ok 1");
    EXPECT_EQ(opened.items[0], link);
    // Not a pause: the level runs on.
    EXPECT_EQ(drive("active GameController.ResumePanel"), "ok false");
    EXPECT_EQ(drive("timescale"), "ok 1");
    EXPECT_EQ(drive("scene"), "ok GamePlay");
}

TEST_F(LevelPlayTest, LevelCommandsAnswerOutsideALevelAndOnBadInput) {
    // The process is still at its launch screen here, so neither an attack control nor a player
    // exists yet.
    EXPECT_EQ(drive("attack"), "error no attack control");
    EXPECT_EQ(drive("teleport 1 2 3"), "error no player");
    EnterLevel(drive, "Dino", "City", 0);
    drive("frames 1");
    EXPECT_EQ(drive("teleport 1 2"), "error teleport needs X Y Z");
    EXPECT_EQ(drive("teleport 1 2 x"), "error teleport needs X Y Z");
    ASSERT_EQ(drive("teleport 0.1 0 -3.5"), "ok");
    // No frame runs in between, so the reply shows the position exactly as the teleport set it.
    EXPECT_EQ(drive("pos player"), "ok 0.1 0 -3.5");
    EXPECT_EQ(drive("autoplay maybe"), "error autoplay needs on or off");
    const auto body = drive.Send("body player");
    ASSERT_EQ(body.status, "ok 2");
    EXPECT_EQ(body.items[0], "collider capsule enabled=true trigger=false");
    EXPECT_EQ(body.items[1], "rigidbody kinematic=true position=none rotation=none");
    const auto mouth = drive.Send("body Tag.Player");
    // A single item: the mouth has a trigger collider but no rigidbody of its own, unlike the
    // player's body above.
    ASSERT_EQ(mouth.status, "ok 1");
    EXPECT_EQ(mouth.items[0], "collider capsule enabled=true trigger=true");
}

} // namespace
