// The catcher: seizing the player animal fails the level and leads to the
// level end six seconds later; nothing else it meets counts.
#include <gtest/gtest.h>

#include "game/AnimalControl/PlayerAnimal.h"
#include "LevelFixture.h"
#include "game/Script/AnimalAttck_Main.h"
#include "game/Script/WaypoinController.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/CapsuleCollider.h"
#include "engine/Label.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace leveltest {
namespace catcher_test {

class CatcherTest : public LevelPartsFixture {
protected:
    CatcherTest() {
        // The level end must be registered for its load to succeed. Its single object is enough,
        // as the test checks only the scene's name.
        Eng().RegisterScene({"GameOver", 3, [] { engine::GameObject::Create("LevelEnd"); }});
        controller = MakeController();
        controller->joystick = Make("Joystick");
        engine::GameObject* failed = Make("LevelFailed");
        // The failed label and the loading panel both start switched off, so finding them active
        // later is the work of the catch.
        failed->SetActive(false);
        controller->LevelFailed = failed->AddComponent<engine::Label>();
        engine::GameObject* loading = Make("Loading");
        loading->SetActive(false);
        controller->Loading = loading;

        engine::GameObject* c = Make("Catcher", {0, 0, 0}, "Catcher");
        catcher = c->AddComponent<AnimalAttck_Main>();
        follower = c->AddComponent<WaypoinController>();
        // The only waypoint is 300 units away, so the follower would keep walking for the whole
        // test. A catcher that stands still has therefore been stopped and has not simply arrived.
        follower->waypoints = {Make("Far", {0, 0, 300})};
        // Starts as false, so a later true can only come from the catch.
        c->AddComponent<engine::Animator>()->SetBool("idle", false);
        engine::RigidbodyDef body = engine::DefaultRigidbodyDef();
        // A kinematic body is moved by code and not by gravity or collisions, which keeps the
        // positions in these tests exact.
        body.isKinematic = true;
        c->AddComponent<engine::Rigidbody>(body);
        engine::ColliderDef reach = engine::DefaultColliderDef();
        // A trigger reports what enters it without pushing it away, so a body can be placed inside
        // the reach.
        reach.isTrigger = true;
        reach.radius = 1.5f;
        c->AddComponent<engine::SphereCollider>(reach);
        // The hold point is a child of the catcher, above and in front of it, so whatever hangs on
        // it follows the catcher.
        engine::GameObject* hold = engine::GameObject::Create("PickupObj", c);
        hold->SetLocalPosition({0, 1.2f, 1.6f});
        catcher->PickupObj = hold;
    }

    // A body that enters the catcher's reach when moved to its position.
    engine::GameObject* Body(const std::string& tag, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create("Body", parent);
        // Starts 40 units away, far outside the reach of 1.5, so the entry happens only when a
        // test moves the body.
        o->SetPosition({40, 0, 0});
        o->SetTag(tag);
        engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
        def.isKinematic = true;
        o->AddComponent<engine::Rigidbody>(def);
        o->AddComponent<engine::CapsuleCollider>();
        return o;
    }
    // The offset is about 0.71 units, well inside the radius of 1.5. It is taken from the
    // catcher's current position because the follower may already have moved it.
    void IntoReach(engine::GameObject* o) { o->SetPosition(catcher->gameObject()->position() + glm::vec3(0.5f, 0, 0.5f)); }

    GameController* controller = nullptr;
    AnimalAttck_Main* catcher = nullptr;
    WaypoinController* follower = nullptr;
};

// Follows the whole timeline at 60 frames a second: the catch, the loading panel after 180 frames
// and the level end after 360. Each moment is also checked one frame early.
TEST_F(CatcherTest, CatchHoldsTheAnimalStillFailsTheLevelAndLoadsTheLevelEndSixSecondsLater) {
    engine::GameObject* animal = Body("Animal");
    auto* animator = animal->AddComponent<engine::Animator>();
    auto* mover = animal->AddComponent<PlayerAnimal>();
    Frames(1);
    IntoReach(animal);
    Frames(1);
    EXPECT_EQ(GameController::GameOver, 2);
    EXPECT_TRUE(controller->LevelFailed->gameObject()->activeInHierarchy());
    EXPECT_FALSE(controller->joystick->activeSelf());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(mover->enabled());
    EXPECT_TRUE(catcher->anim->GetBool("idle"));
    EXPECT_FALSE(follower->enabled());
    EXPECT_EQ(animal->parent(), catcher->PickupObj.get());
    // The animal must be moved to the hold point and not just parented there; the small tolerance
    // allows for rounding in the transforms.
    EXPECT_LT(glm::distance(animal->position(), catcher->PickupObj->position()), 1e-5f);
    const glm::vec3 held = catcher->gameObject()->position();
    Frames(179);
    EXPECT_EQ(catcher->gameObject()->position(), held);
    EXPECT_FALSE(controller->Loading->activeSelf());
    Frames(1);
    EXPECT_TRUE(controller->Loading->activeSelf());
    Frames(179);
    EXPECT_EQ(Eng().activeScene()->name(), "Untitled");
    Frames(1);
    EXPECT_EQ(Eng().activeScene()->name(), "GameOver");
    // The outcome is static, so it outlasts the level's objects and is still 2 in the new scene.
    EXPECT_EQ(GameController::GameOver, 2);
}

// Only the child has the tag and the collider, so the catcher has to search upwards from the body
// it touched to find the animator and the mover. The body alone is then hung on the hold point,
// away from its root.
TEST_F(CatcherTest, AnimalWhoseAnimatorAndMoverSitAboveItsBodyIsStoppedToo) {
    engine::GameObject* root = Make("Animal", {40, 0, 0});
    auto* animator = root->AddComponent<engine::Animator>();
    auto* mover = root->AddComponent<PlayerAnimal>();
    engine::GameObject* body = Body("Animal", root);
    Frames(1);
    IntoReach(body);
    Frames(1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(body->parent(), catcher->PickupObj.get());
    EXPECT_EQ(GameController::GameOver, 2);
}

// Both bodies enter the reach just as the animal does and differ only in their tags. Half a second
// later the outcome is still 0 and the catcher still follows its path.
TEST_F(CatcherTest, OthersInItsReachAreIgnored) {
    engine::GameObject* mouth = Body("Player");
    engine::GameObject* prey = Body("Prey");
    Frames(1);
    IntoReach(mouth);
    IntoReach(prey);
    Frames(30);
    EXPECT_EQ(GameController::GameOver, 0);
    EXPECT_TRUE(follower->enabled());
    EXPECT_FALSE(controller->LevelFailed->gameObject()->activeSelf());
    EXPECT_EQ(mouth->parent(), nullptr);
}

} // namespace
} // namespace leveltest
