// Prey: the flight at 20 units, and eating: paid once, counted by kind,
// carried on the chosen animal, gone 3 seconds later.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/Script/WaypoinController.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/CapsuleCollider.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace leveltest {
namespace prey_test {

// Lets prey be eaten by a trigger volume and follows what the meal changes: the score, the
// controller's counters and health, and the prey's own object until it is destroyed. A test that
// feeds builds a prey, runs a frame so that it starts, then moves the mouth onto it; the next
// frame delivers the touch. Delays are counted in frames of 1/60 s, so the number of frames run
// after the meal decides what must still exist. The score is static, not part of any one prey.
class PreyTest : public LevelPartsFixture {
protected:
    // Health starts at 80 because a meal adds 20, which brings it to exactly 100. The far point
    // lies 500 units off, so a prey on its route is still walking when a test ends.
    PreyTest() {
        controller = MakeController();
        controller->MaleDeadnumber = 2;
        controller->health = 80.0f;
        playerAnimator = Make("PlayerAnimal")->AddComponent<engine::Animator>();
        controller->anim = playerAnimator;
        far = Make("FarPoint", {0, 0, 500});
    }

    // Returns a prey that has not started yet: its anim and waypc are read only after a frame has
    // run. Without follows it has no WaypoinController and stays where it was put. The body is
    // kinematic, so physics neither drops nor pushes it. Both effects are inactive children, so a
    // test can see them being shown.
    AnimalAttack* Prey(glm::vec3 at, int kind, bool follows) {
        engine::GameObject* o = Make("Human", at, "Prey");
        auto* prey = o->AddComponent<AnimalAttack>();
        prey->ID = kind;
        prey->Score = 10;
        prey->clip = engine::AudioClip::Get("scream");
        if (follows) o->AddComponent<WaypoinController>()->waypoints = {far};
        o->AddComponent<engine::Animator>();
        o->AddComponent<engine::AudioSource>();
        engine::RigidbodyDef body = engine::DefaultRigidbodyDef();
        body.isKinematic = true;
        body.useGravity = false;
        o->AddComponent<engine::Rigidbody>(body);
        engine::ColliderDef capsule = engine::DefaultColliderDef();
        capsule.radius = 0.5f;
        capsule.center = {0, 1, 0};
        o->AddComponent<engine::CapsuleCollider>(capsule);
        engine::GameObject* counter = engine::GameObject::Create("CounterEffect", o);
        counter->SetActive(false);
        engine::GameObject* splat = engine::GameObject::Create("Particle", o);
        splat->SetActive(false);
        prey->CounterEffect = counter;
        prey->Particle = splat;
        return prey;
    }

    // The player's eating volume, away from everything until moved.
    engine::GameObject* Mouth() {
        engine::GameObject* mouth = Make("Mouth", {0, 1, -100}, "Player");
        engine::ColliderDef def = engine::DefaultColliderDef();
        def.isTrigger = true;
        def.radius = 1.0f;
        mouth->AddComponent<engine::SphereCollider>(def);
        return mouth;
    }

    GameController* controller = nullptr;
    engine::Animator* playerAnimator = nullptr;
    engine::GameObject* far = nullptr;
};

TEST_F(PreyTest, RunsAtThreeWithinTwentyUnitsAndWalksAtOneBeyond) {
    struct Case {
        float distance;
        bool runs;
        bool follows;
    };
    // 20 units still counts as near and 20.001 does not. The cases that do not follow show that
    // the animation flags are set without a WaypoinController too.
    for (const Case& c : {Case{20.0f, true, true}, Case{20.001f, false, true}, Case{5.0f, true, false}, Case{40.0f, false, false}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " follows " << c.follows);
        engine::GameObject* animal = Make("Animal", {c.distance, 0, 0}, "Animal");
        AnimalAttack* prey = Prey({0, 0, 0}, 2, c.follows);
        Frames(1);
        EXPECT_EQ(prey->anim->GetBool("run"), c.runs);
        EXPECT_EQ(prey->anim->GetBool("walk"), !c.runs);
        if (c.follows) {
            EXPECT_EQ(prey->waypc->movementSpeed, c.runs ? 3.0f : 1.0f);
        } else {
            EXPECT_FALSE(prey->waypc);
        }
        // Both go at once, so the next case again has a single animal and a single prey.
        engine::GameObject::DestroyImmediate(animal);
        engine::GameObject::DestroyImmediate(prey->gameObject());
    }
}

TEST_F(PreyTest, WithNoPlayerAnimalAPreyKeepsItsPace) {
    AnimalAttack* prey = Prey({0, 0, 0}, 2, true);
    Frames(1);
    // Set by hand to the running pace: if a missing animal counted as a distant one, the prey
    // would be put back to 1.
    prey->waypc->movementSpeed = 3.0f;
    Frames(10);
    EXPECT_EQ(prey->waypc->movementSpeed, 3.0f);
}

TEST_F(PreyTest, EatenPreyPaysOnceCountsItsKindRefillsEnergyAndRidesOnTheCarryPoint) {
    // Index 1 picks the second carry point; the first lies at x = 50, so a wrong choice would show
    // in the prey's position.
    DinoSelection::dinoselect = 1;
    Eng().prefs().SetInt("Dino", 1);
    engine::GameObject* carry0 = Make("CarryPoint0", {50, 0, 0});
    engine::GameObject* carry1 = Make("CarryPoint1", {0, 3, 7});
    carry1->SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    AnimalAttack* prey = Prey({0, 0, 0}, 2, true);
    prey->DinoPickupObj = {carry0, carry1};
    // Handles turn false once their object is destroyed, while the plain prey pointer must not be
    // used after that.
    engine::Handle<engine::GameObject> object(prey->gameObject());
    engine::Handle<engine::GameObject> splat(prey->Particle);
    engine::GameObject* mouth = Mouth();
    Frames(1);
    // The prey has begun its route, so the mouth is placed from its present position, one unit up
    // at the height of the capsule's centre.
    mouth->SetPosition(prey->gameObject()->position() + glm::vec3(0, 1, 0.5f));
    Frames(1);

    EXPECT_EQ(AnimalAttack::Currentscore, 10);
    EXPECT_EQ(controller->MaleDeadnumber, 1);
    EXPECT_EQ(controller->health, 100.0f);
    EXPECT_EQ(playerAnimator->parameters().front().second.fired, 1);
    EXPECT_FALSE(prey->waypc->enabled());
    EXPECT_FALSE(prey->anim->enabled());
    EXPECT_FALSE(prey->gameObject()->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_EQ(prey->gameObject()->GetComponent<engine::Rigidbody>()->constraints(), engine::kFreezePosition);
    EXPECT_EQ(prey->gameObject()->parent(), carry1);
    EXPECT_LT(glm::distance(prey->gameObject()->position(), carry1->position()), 1e-5f);
    EXPECT_TRUE(prey->CounterEffect->activeInHierarchy());
    EXPECT_TRUE(splat->activeInHierarchy());
    // Detached, so it neither travels with the carried prey nor goes when the prey is destroyed.
    EXPECT_EQ(splat->parent(), nullptr);
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back().clip, "scream");
    EXPECT_EQ(Sounds().back().object, "Human");

    // Touched again while carried: nothing more.
    mouth->SetPosition({0, 1, -100});
    // The mouth stays away for two frames so that the old overlap ends and coming back is a new
    // touch.
    Frames(2);
    mouth->SetPosition(prey->gameObject()->position());
    Frames(2);
    EXPECT_EQ(AnimalAttack::Currentscore, 10);
    EXPECT_EQ(controller->MaleDeadnumber, 1);

    Frames(116);  // 2 s after the meal
    EXPECT_FALSE(prey->CounterEffect->activeSelf());
    // 2 + 2 + 116 + 59 = 179 frames since the meal, one short of 3 s.
    Frames(59);
    EXPECT_TRUE(object);
    Frames(1);  // 3 s after it
    EXPECT_FALSE(object);
    EXPECT_TRUE(splat);
}

TEST_F(PreyTest, TheKillsParticleStaysWhereThePreyWasEatenWhileThePreyIsCarriedOff) {
    DinoSelection::dinoselect = 1;
    engine::GameObject* carry = Make("CarryPoint", {0, 3, 40});
    AnimalAttack* prey = Prey({4, 0, 9}, 2, true);
    prey->DinoPickupObj = {carry};
    prey->Particle->SetLocalPosition({0, 0.5f, 0});
    engine::Handle<engine::GameObject> object(prey->gameObject());
    engine::Handle<engine::GameObject> splat(prey->Particle);
    engine::GameObject* mouth = Mouth();
    // The kill must happen away from the starting point, or a particle left there would look
    // right.
    Frames(30);  // it walks its route first
    const glm::vec3 eatenAt = prey->gameObject()->position();
    ASSERT_GT(glm::distance(eatenAt, glm::vec3(4, 0, 9)), 0.1f);
    mouth->SetPosition(eatenAt + glm::vec3(0, 1, 0));
    Frames(1);
    ASSERT_EQ(prey->gameObject()->parent(), carry);
    const glm::vec3 spot = splat->position();
    // The particle sits 0.5 above the prey; the remaining 0.1 allows for the step walked in the
    // frame of the meal.
    EXPECT_LT(glm::distance(spot, eatenAt), 0.6f);  // the kill spot, at the effect's height
    EXPECT_GT(spot.y, eatenAt.y);
    // The animal runs off with the meal.
    for (int k = 0; k < 170; ++k) {
        carry->SetPosition(carry->position() + glm::vec3(0.1f, 0, 0));
        Frames(1);
        ASSERT_TRUE(splat);
        EXPECT_EQ(splat->position(), spot) << "frame " << k;
    }
    EXPECT_GT(glm::distance(prey->gameObject()->position(), spot), 15.0f);
    Frames(20);
    EXPECT_FALSE(object);
    ASSERT_TRUE(splat);
    EXPECT_EQ(splat->position(), spot);
    EXPECT_TRUE(splat->activeInHierarchy());
}

TEST_F(PreyTest, KindWithoutACounterOrACounterAtZeroStillPaysAndRefills) {
    struct Case {
        int kind;
        int humans;  // before
    };
    // Kind 2 with its counter at 0 must not go below it. Kind 0 has no counter, and 6 and 7 belong
    // to the props: eating prey of those kinds leaves the bus and building counters alone.
    for (const Case& c : {Case{2, 0}, Case{0, 2}, Case{6, 2}, Case{7, 2}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        AnimalAttack::Currentscore = 0;
        controller->MaleDeadnumber = c.humans;
        controller->SheepDeadnumber = controller->CowDeadnumber = controller->RabbiDeadnumber = 1;
        controller->BusDeadnumber = controller->BuildingDeadnumber = 1;
        controller->health = 60.0f;
        AnimalAttack* prey = Prey({0, 0, 20}, c.kind, false);
        engine::GameObject* mouth = Mouth();
        Frames(1);
        mouth->SetPosition({0, 1, 20});
        Frames(1);
        EXPECT_EQ(AnimalAttack::Currentscore, 10);
        EXPECT_EQ(controller->health, 80.0f);
        EXPECT_EQ(controller->MaleDeadnumber, c.humans);
        EXPECT_EQ(controller->SheepDeadnumber + controller->CowDeadnumber + controller->RabbiDeadnumber, 3);
        EXPECT_EQ(controller->BusDeadnumber + controller->BuildingDeadnumber, 2);
        // An eaten prey would otherwise linger for 3 s, into the next case.
        engine::GameObject::DestroyImmediate(prey->gameObject());
        engine::GameObject::DestroyImmediate(mouth);
    }
}

TEST_F(PreyTest, EachKindCountsDownItsOwnCounter) {
    struct Case {
        int kind;
        int GameController::*counter;
    };
    for (const Case& c : {Case{2, &GameController::MaleDeadnumber}, Case{3, &GameController::CowDeadnumber},
                          Case{4, &GameController::SheepDeadnumber}, Case{5, &GameController::RabbiDeadnumber}}) {
        controller->MaleDeadnumber = controller->SheepDeadnumber = controller->CowDeadnumber = controller->RabbiDeadnumber = 3;
        AnimalAttack* prey = Prey({0, 0, 20}, c.kind, false);
        Frames(1);
        prey->AnimalId_();
        EXPECT_EQ(controller->*c.counter, 2) << "kind " << c.kind;
        // Four counters of 3 make 12, and one less is 11: no second counter moved.
        EXPECT_EQ(controller->MaleDeadnumber + controller->SheepDeadnumber + controller->CowDeadnumber +
                      controller->RabbiDeadnumber,
                  11)
            << "kind " << c.kind;
        engine::GameObject::DestroyImmediate(prey->gameObject());
    }
}

TEST_F(PreyTest, WithNoFamilyChosenAnEatenPreyStaysPutAndGoes) {
    AnimalAttack* prey = Prey({4, 0, 9}, 2, false);
    // Offered but not used: no animal is chosen, so the list gives no place to carry the prey to.
    prey->DinoPickupObj = {Make("CarryPoint", {50, 0, 0})};
    engine::Handle<engine::GameObject> object(prey->gameObject());
    engine::GameObject* mouth = Mouth();
    Frames(1);
    mouth->SetPosition({4, 1, 9});
    Frames(1);
    EXPECT_EQ(AnimalAttack::Currentscore, 10);
    EXPECT_EQ(prey->gameObject()->parent(), nullptr);
    EXPECT_EQ(prey->gameObject()->position(), glm::vec3(4, 0, 9));
    Frames(179);
    EXPECT_TRUE(object);
    EXPECT_EQ(prey->gameObject()->position(), glm::vec3(4, 0, 9));
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(PreyTest, APreyStartingLaterStartsThePreyScoreAgain) {
    Prey({0, 0, 20}, 2, false);
    Frames(1);
    AnimalAttack::Currentscore = 35;
    AnimalAttack* late = Prey({0, 0, 40}, 3, false);
    // Creating the prey leaves the score alone; its start in the next frame sets it to 0 and makes
    // this prey the Instance.
    EXPECT_EQ(AnimalAttack::Currentscore, 35);
    Frames(1);
    EXPECT_EQ(AnimalAttack::Currentscore, 0);
    EXPECT_EQ(AnimalAttack::Instance.get(), late);
}

} // namespace
} // namespace leveltest
