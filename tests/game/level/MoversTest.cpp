// The movers: a route follower going round its waypoints, the axis-driven
// creature with its clips, and the per-frame rotator.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/Script/AnimalController.h"
#include "game/Script/Rotator.h"
#include "game/Script/WaypoinController.h"
#include "engine/CapsuleCollider.h"
#include "engine/Input.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"

namespace leveltest {
namespace movers_test {

// Builds waypoints and walkers by hand in an empty world. A walker heads for the waypoint at
// CurrentIndex, and touching a trigger tagged NextPoint moves it on, so the tests steer it purely
// by where they place the waypoints.
class MoversTest : public LevelPartsFixture {
protected:
    // The tag is what lets a walker take the object as a next point. As a trigger, the sphere
    // reports the touch without blocking the way.
    engine::GameObject* Waypoint(glm::vec3 at) {
        engine::GameObject* o = Make("Waypoint", at, "NextPoint");
        engine::ColliderDef def = engine::DefaultColliderDef();
        def.isTrigger = true;
        def.radius = 1.0f;
        o->AddComponent<engine::SphereCollider>(def);
        return o;
    }
    // The fields are filled in before a frame has run, so the follower starts with its route in
    // place. The body is kinematic: the follower moves it, while its capsule still sets off
    // triggers. The capsule's 0.5 and a waypoint's 1.0 add up, so a touch comes about 1.5 units
    // before the centre.
    WaypoinController* Walker(glm::vec3 at, std::vector<engine::Handle<engine::GameObject>> route, int first, float speed = 1.0f) {
        engine::GameObject* o = Make("Walker", at);
        auto* follower = o->AddComponent<WaypoinController>();
        follower->waypoints = std::move(route);
        follower->CurrentIndex = first;
        follower->movementSpeed = speed;
        engine::RigidbodyDef body = engine::DefaultRigidbodyDef();
        body.isKinematic = true;
        o->AddComponent<engine::Rigidbody>(body);
        engine::ColliderDef capsule = engine::DefaultColliderDef();
        capsule.radius = 0.5f;
        o->AddComponent<engine::CapsuleCollider>(capsule);
        return follower;
    }
};

TEST_F(MoversTest, RouteOfThreeIsVisitedOneTwoZeroOne) {
    WaypoinController* walker =
        Walker({0, 0, 0}, {Waypoint({0, 0, 10}), Waypoint({10, 0, 10}), Waypoint({10, 0, 0})}, 0, 6.0f);
    std::vector<int> visited;
    // Records the index whenever it changes, one frame at a time. The limit of 600 frames ends the
    // loop if the walker gets stuck.
    for (int frame = 0; frame < 600 && visited.size() < 4; ++frame) {
        const int before = walker->CurrentIndex;
        Frames(1);
        if (walker->CurrentIndex != before) visited.push_back(walker->CurrentIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));
    // The last valid index of the route, 3 - 1 = 2; after it the walker goes back to 0.
    EXPECT_EQ(walker->lastIndex, 2);
    EXPECT_EQ(walker->targetWaypoint.get(), walker->waypoints[1].get());
}

TEST_F(MoversTest, AnyNextPointAdvancesTheRouteEvenOneOfAnotherRoute) {
    // The walker heads for its first waypoint across a waypoint of another
    // walker's route, and takes it as its own next point.
    engine::GameObject* crossing = Waypoint({0, 0, 8});
    // Starts at index 1, so it is heading away from the crossing waypoint and is 100 units off to
    // the side.
    WaypoinController* other = Walker({100, 0, 0}, {crossing, Waypoint({100, 0, 50})}, 1);
    auto route = std::vector<engine::Handle<engine::GameObject>>{Waypoint({0, 0, 20}), Waypoint({20, 0, 20}), Waypoint({20, 0, 0})};
    WaypoinController* walker = Walker({0, 0, 0}, route, 0, 6.0f);
    // In 120 frames at speed 6 the walker covers at most 12 units, too few to touch its own
    // waypoint at 20. It meets the crossing one near z = 6.5, after about 65 frames.
    for (int frame = 0; frame < 120 && walker->CurrentIndex == 0; ++frame) Frames(1);
    EXPECT_EQ(walker->CurrentIndex, 1);
    EXPECT_EQ(walker->targetWaypoint.get(), route[1].get());
    EXPECT_LT(walker->gameObject()->position().z, 10.0f);  // nowhere near its own first waypoint
    // The touch moves on the walker that made it, not the one whose route the waypoint belongs to.
    EXPECT_EQ(other->CurrentIndex, 1);
}

TEST_F(MoversTest, FirstTargetIsTheSceneSetIndex) {
    // The third waypoint is the one towards negative x, so a single frame's step and heading tell
    // it from the other two.
    auto route = std::vector<engine::Handle<engine::GameObject>>{Waypoint({0, 0, 20}), Waypoint({20, 0, 20}), Waypoint({-20, 0, 0})};
    WaypoinController* walker = Walker({0, 0, 0}, route, 2);
    Frames(1);
    EXPECT_EQ(walker->targetWaypoint.get(), route[2].get());
    EXPECT_LT(walker->gameObject()->position().x, 0.0f);
    // The walker faces its target fully within the first frame, with no gradual turn.
    EXPECT_NEAR(walker->gameObject()->forward().x, -1.0f, 1e-4f);
}

TEST_F(MoversTest, ThreeTimesTheSpeedCoversThreeTimesTheDistance) {
    // Far enough that neither walker arrives. Starting 5 units to the side tilts their paths by a
    // hundredth, which the tolerances on z cover.
    engine::GameObject* far = Waypoint({0, 0, 500});
    WaypoinController* slow = Walker({-5, 0, 0}, {far}, 0, 1.0f);
    WaypoinController* fast = Walker({5, 0, 0}, {far}, 0, 3.0f);
    Frames(60);
    EXPECT_NEAR(slow->gameObject()->position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(fast->gameObject()->position().z, 3.0f, 3e-3f);
}

TEST_F(MoversTest, SwitchedOffFollowerNeitherMovesNorAdvances) {
    WaypoinController* walker = Walker({0, 0, 0}, {Waypoint({0, 0, 3}), Waypoint({0, 0, 50})}, 0, 10.0f);
    // One frame with the follower on, so that it has started before it is switched off.
    Frames(1);
    walker->SetEnabled(false);
    const glm::vec3 at = walker->gameObject()->position();
    Frames(60);
    EXPECT_EQ(walker->gameObject()->position(), at);
    // Puts the walker right on its waypoint, so a touch does happen; two frames give the trigger
    // time to report it. The index must stay at 0 all the same.
    walker->gameObject()->SetPosition({0, 0, 3});
    Frames(2);
    EXPECT_EQ(walker->CurrentIndex, 0);
}

TEST_F(MoversTest, EmptyRouteStandsAndAFirstIndexOutsideTheRouteStartsAtTheFirstWaypoint) {
    WaypoinController* idle = Walker({0, 0, 0}, {}, 0);
    auto route = std::vector<engine::Handle<engine::GameObject>>{Waypoint({30, 0, 0}), Waypoint({30, 0, 30})};
    WaypoinController* lost = Walker({0, 0, -30}, route, 5);
    Frames(30);
    EXPECT_EQ(idle->gameObject()->position(), glm::vec3(0, 0, 0));
    // The length minus one, which is -1 for an empty route.
    EXPECT_EQ(idle->lastIndex, -1);
    EXPECT_EQ(lost->CurrentIndex, 0);
    EXPECT_EQ(lost->targetWaypoint.get(), route[0].get());
}

TEST_F(MoversTest, AnimalControllerPicksItsClipAndMoveFromTheAxes) {
    struct Case {
        float v, h;
        const char* clip;
        float forward;  // units moved along its heading in one second
        float turn;     // sign of the turn: -1 left, 1 right
    };
    // At 0.5 forward the creature walks: 0.5 * 4 = 2 units a second. At 1.0 it runs, yet 0.9 gives
    // Idle and no movement. Sideways, 0.95 also shows Idle but still turns. Backing straight uses
    // the back clip and speed, -0.5 * 2 = -1, while backing with a turn uses the Walk clip and the
    // forward walk speed, -0.5 * 4 = -2.
    const Case cases[] = {
        {0.5f, 0.0f, "Walk", 0.5f * 4.0f, 0},  {1.0f, 0.0f, "Run", 10.0f, 0},     {0.9f, 0.0f, "Idle", 0.0f, 0},
        {0.0f, -0.5f, "Walk", 0.0f, -1},       {0.0f, 0.95f, "Idle", 0.0f, 1},    {-0.5f, 0.0f, "Back", -0.5f * 2.0f, 0},
        {-0.5f, 0.5f, "Walk", -0.5f * 4.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " h " << c.h);
        engine::GameObject* o = Make("Creature");
        o->AddComponent<engine::Animation>();
        auto* creature = o->AddComponent<AnimalController>();
        creature->WalkSpeed_Forward = 4.0f;
        creature->WalkSpeed_Back = 2.0f;
        creature->RunSpeed = 10.0f;
        creature->RotateSpeed = 90.0f;
        creature->Idle_Anim = "Idle";
        creature->WalkFroward_Anim = "Walk";
        creature->WalkBack_Anim = "Back";
        creature->Run_Anim = "Run";
        creature->Attack_Anim = "Bite";
        engine::Input::SetAxis("Vertical", c.v);
        engine::Input::SetAxis("Horizontal", c.h);
        Frames(1);  // start
        // Puts the creature back at the origin, facing along z, so that the next frame's move and
        // turn are measured alone.
        o->SetPosition({0, 0, 0});
        o->SetRotation(glm::quat(1, 0, 0, 0));
        Frames(1);
        EXPECT_EQ(creature->anim->clip, c.clip);
        const float yaw = std::atan2(o->forward().x, o->forward().z);
        // One frame's share of 90 degrees a second: h = 0.5 turns it 0.5 * 90 / 60 = 0.75 degrees.
        EXPECT_NEAR(yaw, glm::radians(c.h * 90.0f / 60.0f), 1e-4f);
        EXPECT_EQ(yaw > 1e-6f ? 1 : yaw < -1e-6f ? -1 : 0, static_cast<int>(c.turn));
        // The position projected on the heading gives the signed distance covered, negative when
        // backing.
        EXPECT_NEAR(glm::dot(o->position(), o->forward()), c.forward / 60.0f, 1e-4f);
        // Attack wins over the axes, which are still held as they were.
        creature->Attack = true;
        Frames(1);
        EXPECT_EQ(creature->anim->clip, "Bite");
        // Removed at once, so it does not go on answering the axes during the next case.
        engine::GameObject::DestroyImmediate(o);
    }
}

TEST_F(MoversTest, RotatorTurnsPerFrameAtAnyFrameRateAndWhilePaused) {
    engine::GameObject* o = Make("Sign");
    o->AddComponent<Rotator>()->yRotation = 2.0f;
    // The angle comes back between -180 and 180 degrees, so each run below is kept to less than
    // half a turn.
    auto yaw = [o] { return glm::degrees(std::atan2(o->forward().x, o->forward().z)); };
    Frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(yaw(), 120.0f, 1e-2f);
    o->SetRotation(glm::quat(1, 0, 0, 0));
    // Again one second, but half the frames, so half the turn: 30 * 2 = 60 degrees. The step
    // belongs to the frame, not to elapsed time.
    Frames(30, 1.0f / 30.0f);
    EXPECT_NEAR(yaw(), 60.0f, 1e-2f);
    o->SetRotation(glm::quat(1, 0, 0, 0));
    engine::Time::SetTimeScale(0.0f);
    // Ten frames at time scale 0 still turn it 10 * 2 = 20 degrees.
    Frames(10);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(yaw(), 20.0f, 1e-2f);
}

} // namespace
} // namespace leveltest
