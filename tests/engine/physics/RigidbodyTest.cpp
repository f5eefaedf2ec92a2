// Rigid bodies: gravity, contacts with static colliders, constraints, forces,
// and the hand-over between Bullet and the object's transform.
#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/Collision.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rigidbody_test {

using engine::GameObject;
using engine::Rigidbody;

constexpr float kDt = 1.0f / 60.0f;

// Keeps every collision it hears, with the details of the first.
class Contacts : public engine::Behaviour {
    ENGINE_COMPONENT(Contacts)
public:
    std::vector<std::string> log;
    engine::Collision first;
    void OnCollisionEnter(const engine::Collision& c) override {
        if (log.empty()) first = c;
        log.push_back("hit:" + c.gameObject->name());
    }
    void OnCollisionExit(const engine::Collision& c) override { log.push_back("unhit:" + c.gameObject->name()); }
};

GameObject* MakeGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetPosition({0, -0.5f, 0});
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = {20, 1, 20};  // top face at y = 0
    ground->AddComponent<engine::BoxCollider>(def);
    return ground;
}

GameObject* MakeBall(const std::string& name, glm::vec3 at, engine::RigidbodyDef body = engine::DefaultRigidbodyDef()) {
    GameObject* ball = GameObject::Create(name);
    ball->SetPosition(at);
    ball->AddComponent<engine::SphereCollider>();  // radius 0.5
    ball->AddComponent<Rigidbody>(body);
    return ball;
}

engine::RigidbodyDef Floating() {
    engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
    def.useGravity = false;
    def.angularDamping = 0.0f;
    return def;
}

class RigidbodyTest : public ::testing::Test {
protected:
    engine::Engine engine;
    void Run(int frames) { engine.RunFrames(frames, kDt); }
};

TEST_F(RigidbodyTest, FallsOntoAStaticBoxAndStopsThere) {
    GameObject* ground = MakeGround();
    auto* groundLog = ground->AddComponent<Contacts>();
    GameObject* ball = MakeBall("Ball", {0, 3, 0});
    auto* ballLog = ball->AddComponent<Contacts>();

    Run(30);  // half a second: falling, not yet down
    EXPECT_LT(ball->position().y, 2.0f);
    EXPECT_GT(ball->position().y, 1.0f);
    EXPECT_TRUE(ballLog->log.empty());

    Run(150);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
    // Resting on the box is one enter, not a flicker of enters and exits.
    EXPECT_EQ(ballLog->log, std::vector<std::string>{"hit:Ground"});
    EXPECT_EQ(groundLog->log, std::vector<std::string>{"hit:Ball"});

    const engine::Collision& hit = ballLog->first;
    EXPECT_EQ(hit.collider, ground->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_GT(hit.normal.y, 0.99f);        // from the ground towards the ball
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);  // fell about 2.5 units: about 7 units/s at impact
    EXPECT_NEAR(hit.point.y, 0.0f, 0.15f);  // discrete steps: within one step of travel (about 0.12)
    EXPECT_GT(groundLog->first.relativeVelocity.y, 5.0f);  // the same, seen from the ground
    EXPECT_LT(groundLog->first.normal.y, -0.99f);
    EXPECT_EQ(groundLog->first.rigidbody, ball->GetComponent<Rigidbody>());
}

struct ConstraintCase {
    const char* name;
    std::uint32_t constraints;
    bool gravity;
    glm::vec3 velocity;      // units/s, set before the first step
    glm::vec3 spin;          // radians/s about y, set before the first step
    glm::vec3 displacement;  // expected after one second
    bool turns;              // expected: the rotation changed
};

class ConstraintTest : public RigidbodyTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesHold) {
    const ConstraintCase& c = GetParam();
    engine::RigidbodyDef def = Floating();
    def.useGravity = c.gravity;
    def.constraints = c.constraints;
    GameObject* ball = MakeBall("Ball", {0, 10, 0}, def);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity(c.velocity);
    body->SetAngularVelocity(c.spin);
    Run(60);
    const glm::vec3 moved = ball->position() - glm::vec3(0, 10, 0);
    for (int axis = 0; axis < 3; ++axis) {
        if (c.displacement[axis] == 0.0f)
            EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;  // exactly: a frozen axis never drifts
        else
            EXPECT_NEAR(moved[axis], c.displacement[axis], 0.1f) << "axis " << axis;
    }
    EXPECT_EQ(ball->rotation() != glm::quat(1, 0, 0, 0), c.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ConstraintTest,
    ::testing::Values(
        ConstraintCase{"FreeFalls", engine::kFreezeNone, true, {0, 0, 0}, {0, 0, 0}, {0, -4.95f, 0}, false},
        ConstraintCase{"FrozenYIgnoresGravityAndVelocity", engine::kFreezePositionY, true, {2, 5, 0}, {0, 0, 0}, {2, 0, 0}, false},
        ConstraintCase{"FrozenXZ", engine::kFreezePositionX | engine::kFreezePositionZ, false, {2, 1, 3}, {0, 0, 0}, {0, 1, 0}, false},
        ConstraintCase{"SpinsWhenFree", engine::kFreezeNone, false, {0, 0, 0}, {0, 3, 0}, {0, 0, 0}, true},
        ConstraintCase{"FrozenRotationDoesNotSpin", engine::kFreezeRotation, false, {0, 0, 0}, {0, 3, 0}, {0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<ConstraintCase>& info) { return std::string(info.param.name); });

struct ForceCase {
    const char* name;
    engine::ForceMode mode;
    float after;  // units/s along x after one step, for 4 units of push on 2 kg
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesVelocityByItsRule) {
    const ForceCase& c = GetParam();
    engine::RigidbodyDef def = Floating();
    def.mass = 2.0f;
    auto* body = MakeBall("Ball", {0, 0, 0}, def)->GetComponent<Rigidbody>();
    body->AddForce({4, 0, 0}, c.mode);
    Run(1);
    EXPECT_NEAR(body->velocity().x, c.after, 1e-4f);
    Run(10);  // a force acts during one step only
    EXPECT_NEAR(body->velocity().x, c.after, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", engine::ForceMode::Force, 4.0f / 2.0f / 60.0f},
                                           ForceCase{"Acceleration", engine::ForceMode::Acceleration, 4.0f / 60.0f},
                                           ForceCase{"Impulse", engine::ForceMode::Impulse, 4.0f / 2.0f},
                                           ForceCase{"VelocityChange", engine::ForceMode::VelocityChange, 4.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* ball = MakeBall("Ball", {0, 0, 0}, Floating());
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({6, 0, 0});
    Run(10);
    EXPECT_NEAR(ball->position().x, 1.0f, 1e-3f);  // written back after each step
    ball->SetPosition({20, 0, 0});
    Run(10);
    EXPECT_NEAR(ball->position().x, 21.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 6.0f, 1e-4f);
}

TEST_F(RigidbodyTest, SwitchingToKinematicHoldsTheBodyAndBackLetsItFall) {
    GameObject* ball = MakeBall("Ball", {0, 10, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    Run(30);
    body->SetKinematic(true);
    const float held = ball->position().y;
    Run(30);
    EXPECT_EQ(ball->position().y, held);
    body->SetKinematic(false);
    Run(30);
    EXPECT_LT(ball->position().y, held - 1.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyTouchingAStaticColliderReportsACollision) {
    GameObject* crate = GameObject::Create("Crate");
    crate->SetPosition({3, 0, 0});
    crate->AddComponent<engine::BoxCollider>();
    auto* crateLog = crate->AddComponent<Contacts>();
    engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
    def.isKinematic = true;
    GameObject* pusher = MakeBall("Pusher", {0, 0, 0}, def);
    auto* pusherLog = pusher->AddComponent<Contacts>();
    Run(2);
    pusher->SetPosition({2.1f, 0, 0});  // 0.4 into the crate
    Run(2);
    pusher->SetPosition({0, 0, 0});
    Run(2);
    EXPECT_EQ(pusherLog->log, (std::vector<std::string>{"hit:Crate", "unhit:Crate"}));
    EXPECT_EQ(crateLog->log, (std::vector<std::string>{"hit:Pusher", "unhit:Pusher"}));
    EXPECT_EQ(crate->position(), glm::vec3(3, 0, 0));  // neither pushes the other
    EXPECT_NEAR(crateLog->first.relativeVelocity.x, -2.1f * 60.0f, 0.5f);  // the pusher's jump, seen from the crate
}

// Moves its object by a fixed step every Update, as a game behaviour moves a kinematic body.
class Walker : public engine::Behaviour {
    ENGINE_COMPONENT(Walker)
public:
    glm::vec3 step{0.0f};
    void Update() override { gameObject()->Translate(step, engine::Space::World); }
};

TEST_F(RigidbodyTest, AKinematicBodyThatWalkedFromAfarPushesABodyAtItsOwnSpeed) {
    // The pusher walks 10 units with nothing near it before it meets the ball:
    // the ball must take the pusher's speed then, not the walk's whole length
    // in one step.
    engine::RigidbodyDef kinematic = engine::DefaultRigidbodyDef();
    kinematic.isKinematic = true;
    GameObject* pusher = MakeBall("Pusher", {-10, 0, 0}, kinematic);
    pusher->AddComponent<Walker>()->step = {0.05f, 0, 0};  // 3 units/s
    GameObject* ball = MakeBall("Ball", {1.5f, 0, 0}, Floating());
    auto* body = ball->GetComponent<Rigidbody>();
    float fastest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Run(1);
        fastest = std::max(fastest, body->velocity().x);
    }
    EXPECT_GT(ball->position().x, 4.0f);   // it was pushed along
    EXPECT_GT(fastest, 2.0f);
    EXPECT_LT(fastest, 7.0f);              // about the pusher's speed, nowhere near 10 units in one step
}

// Turns and moves its object every Update, as a carrier of a held body does.
class Carrier : public engine::Behaviour {
    ENGINE_COMPONENT(Carrier)
public:
    void Update() override {
        gameObject()->Rotate({0, 7, 0});
        gameObject()->Translate({0.02f, 0, 0}, engine::Space::World);
    }
};

TEST_F(RigidbodyTest, AKinematicBodyCarriedByATurningParentKeepsItsVelocity) {
    // The child's world scale, read off its turning parent's matrix, wobbles
    // in the last bits: that is no rescale, and must not make a new body
    // (which would forget the velocity every few steps).
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->AddComponent<Carrier>();
    engine::RigidbodyDef kinematic = engine::DefaultRigidbodyDef();
    kinematic.isKinematic = true;
    GameObject* held = MakeBall("Held", {0, 0, 0}, kinematic);
    held->SetParent(carrier, false);
    held->SetLocalPosition({0, 0, 2});
    auto* body = held->GetComponent<Rigidbody>();
    Run(2);
    int stalled = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec3 before = held->position();
        Run(1);
        const glm::vec3 moved = (held->position() - before) / kDt;
        // The body's velocity is of the move before this step's: compare speeds.
        if (glm::length(body->velocity()) < 0.5f * glm::length(moved)) ++stalled;
    }
    EXPECT_EQ(stalled, 0);
}

} // namespace
