// The props the animal smashes: houses that shake and break after more than
// 0.2 s of one touch, props that break at once and count buses or buildings,
// and props that pay 2 points.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/Script/Breakhouse.h"
#include "game/Script/ObjectBreak2.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Collision.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"

namespace leveltest {
namespace props_test {

// Moves an animal body into houses and smaller props and checks score, sounds, counters and what
// is left standing. Contact comes from the physics step in Frames, so a test places the animal and
// then runs frames; one test calls the collision handlers itself. A house measures how long a
// touch lasts before it breaks, while the smashable props go on first contact. Points gather in
// the static PropsScore of GameController, which grows through a test until it is reset.
class PropsTest : public LevelPartsFixture {
protected:
    // The reward is an inactive template that the controller hands out as copies. The animal's
    // body is kinematic, so it stays where a test puts it, and it waits 50 units away.
    PropsTest() {
        controller = MakeController();
        engine::GameObject* reward = Make("RewardEffect");
        reward->SetActive(false);
        controller->rootobj = reward;

        animal = Make("Animal", {0, 1, -50}, "Animal");
        engine::RigidbodyDef body = engine::DefaultRigidbodyDef();
        body.isKinematic = true;
        animal->AddComponent<engine::Rigidbody>(body);
        engine::ColliderDef def = engine::DefaultColliderDef();
        def.radius = 1.0f;
        animal->AddComponent<engine::SphereCollider>(def);
    }

    // The box is 4 units wide around x = 0 and rests on the ground, so its side is at x = 2. The
    // body is kinematic until the house breaks; mass and gravity matter only from then on.
    // RewardParti starts as an inactive child.
    Breakhouse* House(float mass = 20.0f, bool gravity = true) {
        engine::GameObject* o = Make("House", {0, 0, 0}, "Prop");
        auto* house = o->AddComponent<Breakhouse>();
        house->clip = engine::AudioClip::Get("house_collapse");
        o->AddComponent<engine::Animator>();
        o->AddComponent<engine::AudioSource>();
        engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
        def.isKinematic = true;
        def.mass = mass;
        def.useGravity = gravity;
        o->AddComponent<engine::Rigidbody>(def);
        engine::ColliderDef box = engine::DefaultColliderDef();
        box.size = {4, 4, 4};
        box.center = {0, 2, 0};
        o->AddComponent<engine::BoxCollider>(box);
        engine::GameObject* sparkle = engine::GameObject::Create("RewardParti", o);
        sparkle->SetActive(false);
        house->RewardParti = sparkle;
        return house;
    }

    template <class B>
    B* Smashable(glm::vec3 at) {
        engine::GameObject* o = Make("Prop", at, "Prop");
        auto* prop = o->AddComponent<B>();
        prop->Clip = engine::AudioClip::Get("crash");
        o->AddComponent<engine::BoxCollider>();
        return prop;
    }

    // The animal's body overlaps the side of a house at the origin by a tenth.
    void Touch() { animal->SetPosition({2.9f, 1.0f, 0.0f}); }
    void Leave() { animal->SetPosition({0.0f, 1.0f, -50.0f}); }
    // The animal's sphere has a radius of 1, so from 1.2 away it reaches to 0.2 short of the
    // prop's centre.
    void Ram(glm::vec3 at) { animal->SetPosition(at + glm::vec3(0.0f, 0.0f, -1.2f)); }

    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& s : Sounds()) n += s.clip == clip ? 1 : 0;
        return n;
    }

    GameController* controller = nullptr;
    engine::GameObject* animal = nullptr;
};

TEST_F(PropsTest, FiveShortTouchesOfAHousePayFifteenAndLeaveItStanding) {
    Breakhouse* house = House();
    engine::Handle<engine::GameObject> object(house->gameObject());
    Frames(1);
    // Six frames are 0.1 s, half of what breaks a house. Five touches add up to 0.5 s, so the
    // house stands only because leaving sets time back to 0.
    for (int k = 0; k < 5; ++k) {
        Touch();
        Frames(6);
        EXPECT_TRUE(house->delaytime);
        EXPECT_TRUE(house->anim->GetBool("vibrate"));
        Leave();
        Frames(2);
        EXPECT_FALSE(house->delaytime);
        EXPECT_EQ(house->time, 0.0f);
        EXPECT_TRUE(house->anim->GetBool("idle"));
    }
    EXPECT_EQ(GameController::PropsScore, 15);
    // Longer than the 2 s after which a broken house goes, so a break that had been set off would
    // show.
    Frames(200);
    ASSERT_TRUE(object);
    EXPECT_TRUE(house->rig->isKinematic());
    EXPECT_EQ(Played("house_collapse"), 0);
}

TEST_F(PropsTest, OneQuarterSecondTouchBreaksTheHouseWhichIsGoneTwoSecondsLater) {
    // 1/64 is exact in binary, so the summed time carries no rounding error: 12 frames give 0.1875
    // s and 13 give 0.203125 s.
    constexpr float dt = 1.0f / 64.0f;  // 0.2 s is 12.8 frames: the 13th breaks it
    Breakhouse* house = House();
    engine::Handle<engine::GameObject> object(house->gameObject());
    engine::Handle<engine::GameObject> sparkle(house->RewardParti);
    Frames(1, dt);
    Touch();
    Frames(12, dt);
    EXPECT_TRUE(house->rig->isKinematic());
    EXPECT_EQ(Played("house_collapse"), 0);
    Frames(1, dt);
    EXPECT_FALSE(house->rig->isKinematic());
    EXPECT_FALSE(house->anim->enabled());
    EXPECT_EQ(Played("house_collapse"), 1);
    EXPECT_TRUE(sparkle->activeInHierarchy());
    EXPECT_EQ(sparkle->parent(), nullptr);
    EXPECT_EQ(GameController::PropsScore, 3);
    Frames(3, dt);
    Leave();
    Frames(1, dt);
    EXPECT_GT(house->rig->velocity().y, 0.0f);
    // 128 frames of 1/64 s after the one that broke it.
    Frames(123, dt);
    // 3 + 1 + 123 = 127 frames after the break.
    EXPECT_TRUE(object);
    Frames(1, dt);
    EXPECT_FALSE(object);
    EXPECT_TRUE(sparkle);
}

TEST_F(PropsTest, AHeldTouchBreaksTheHouseAgainEveryFrameAndTheFirstBreakDecidesWhenItGoes) {
    constexpr float dt = 1.0f / 64.0f;
    // A floating house and a touch that lasts from its begin to its end
    // whatever the house does meanwhile, so that every upward impulse shows
    // in the house's speed.
    Breakhouse* house = House(20.0f, /*gravity=*/false);
    engine::Handle<engine::GameObject> object(house->gameObject());
    engine::Collision touch;
    touch.gameObject = animal;
    Frames(1, dt);
    // Called by hand: with the animal 50 units away, physics reports no touch of its own that
    // could end this one.
    house->OnCollisionEnter(touch);
    Frames(13, dt);  // the 13th frame is past 0.2 s: the first break
    ASSERT_EQ(Played("house_collapse"), 1);
    EXPECT_FALSE(house->rig->isKinematic());
    float rise = house->rig->velocity().y;
    EXPECT_NEAR(rise, 10.0f, 1e-3f);  // 200 / 20 kg
    for (int k = 2; k <= 11; ++k) {
        Frames(1, dt);
        EXPECT_EQ(Played("house_collapse"), k);
        // A new impulse of 200 on 20 kg adds 10 each frame, 110 in all after the eleventh break.
        EXPECT_NEAR(house->rig->velocity().y - rise, 10.0f, 1e-3f) << "frame " << k;
        rise = house->rig->velocity().y;
    }
    // The 3 points are paid when the touch begins, not for each break.
    EXPECT_EQ(GameController::PropsScore, 3);
    house->OnCollisionExit(touch);
    Frames(2, dt);
    EXPECT_EQ(Played("house_collapse"), 11);
    EXPECT_NEAR(house->rig->velocity().y, rise, 1e-3f);
    // 2 s (128 frames) after the first break, not after the last one.
    Frames(115, dt);
    // 10 + 2 + 115 = 127 frames after the first break.
    EXPECT_TRUE(object);
    Frames(1, dt);
    EXPECT_FALSE(object);
}

TEST_F(PropsTest, PausedHouseNeverBreaks) {
    Breakhouse* house = House();
    Frames(1);
    Touch();
    Frames(6);
    engine::Time::SetTimeScale(0.0f);
    Frames(300);
    EXPECT_TRUE(house->rig->isKinematic());
    // The six frames before the pause gave 0.1 s; 300 frames at time scale 0 add nothing.
    EXPECT_NEAR(house->time, 0.1f, 1e-4f);
    // The time scale is global state, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PropsTest, OnlyThePlayerAnimalCounts) {
    Breakhouse* house = House();
    ObjectBreak* bus = Smashable<ObjectBreak>({20, 0.5f, 0});
    bus->myID = 6;
    controller->BusDeadnumber = 1;
    // Only the tag differs from the other tests: 30 frames, or 0.5 s, would otherwise break the
    // house and the ram would smash the bus.
    animal->SetTag("Player");
    Frames(1);
    Touch();
    Frames(30);
    Ram({20, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(GameController::PropsScore, 0);
    EXPECT_FALSE(house->delaytime);
    EXPECT_EQ(controller->BusDeadnumber, 1);
}

TEST_F(PropsTest, ObjectBreakPaysOneLeavesItsRewardAndCountsItsKind) {
    struct Case {
        int myID;
        int buses, buildings;            // before
        int busesAfter, buildingsAfter;  // after one smash
    };
    // Kind 6 lowers only the bus counter and kind 7 only the building counter; a bus counter at 0
    // stays there, and kind 0 lowers neither.
    for (const Case& c : {Case{6, 1, 1, 0, 1}, Case{6, 0, 1, 0, 1}, Case{7, 2, 2, 2, 1}, Case{0, 1, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "myID " << c.myID << " buses " << c.buses);
        GameController::PropsScore = 0;
        controller->BusDeadnumber = c.buses;
        controller->BuildingDeadnumber = c.buildings;
        engine::GameObject* templ = Make("Coins");
        templ->SetActive(false);
        const glm::vec3 at(30, 0.5f, 0);
        ObjectBreak* prop = Smashable<ObjectBreak>(at);
        prop->myID = c.myID;
        prop->rewardparticle = templ;
        engine::Handle<engine::GameObject> object(prop->gameObject());
        Frames(1);
        EXPECT_EQ(ObjectBreak::Instance.get(), prop);
        Sounds().clear();
        Ram(at);
        Frames(1);
        EXPECT_EQ(GameController::PropsScore, 1);
        EXPECT_EQ(controller->BusDeadnumber, c.busesAfter);
        EXPECT_EQ(controller->BuildingDeadnumber, c.buildingsAfter);
        EXPECT_FALSE(object);
        ASSERT_EQ(Played("crash"), 1);
        // Played on the controller, since the prop itself is gone within the same frame.
        EXPECT_EQ(Sounds().back().object, "GameController");
        // A shown copy of the template where the prop stood.
        bool found = false;
        for (engine::GameObject* o : Eng().AllObjects())
            if (o->name() == "Coins" && o != templ && o->activeInHierarchy() && glm::distance(o->position(), at) < 1e-4f) found = true;
        EXPECT_TRUE(found);
        // The next prop is built at the same spot, so the animal must be away before that.
        Leave();
        Frames(1);
    }
}

TEST_F(PropsTest, ObjectBreak2PaysTwoAndLeavesACopyOfTheControllersReward) {
    const glm::vec3 at(-30, 0.5f, 0);
    ObjectBreak2* prop = Smashable<ObjectBreak2>(at);
    engine::Handle<engine::GameObject> object(prop->gameObject());
    Frames(1);
    Ram(at);
    Frames(1);
    EXPECT_EQ(GameController::PropsScore, 2);
    EXPECT_FALSE(object);
    // The controller keeps the copy in duplicate; rootobj stays the template, so the two must
    // differ.
    ASSERT_TRUE(controller->duplicate);
    EXPECT_NE(controller->duplicate.get(), controller->rootobj.get());
    EXPECT_EQ(controller->duplicate->name(), "RewardEffect");
    EXPECT_TRUE(controller->duplicate->activeInHierarchy());
    EXPECT_LT(glm::distance(controller->duplicate->position(), at), 1e-4f);
    EXPECT_EQ(Played("crash"), 1);
}

} // namespace
} // namespace leveltest
