// Trigger enter/exit: who hears them, how often, and what a callback may do.
#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collision.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trigger_events_test {

using engine::Collider;
using engine::GameObject;

// Places a few colliders, runs a counted number of frames and compares the callbacks heard with an
// exact list of strings. Recorder components do the listening, so a repeated, missing or misplaced
// event fails the same comparison. Most tests go place, run, change something, run again, because
// a move or a switch turns into events only when a physics step runs. Two parameterised suites
// check the layer rules and how many fixed steps a frame gives.
constexpr float kDt = 1.0f / 60.0f;

using Log = std::vector<std::string>;

// Writes every physics event it hears as "enter:Other" / "exit:Other", into
// its own log or, when it may not outlive the test's checks, into `out`.
class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    Log log;
    // Holds the address of this object's own log by default, so a copied Recorder would go on
    // writing into the original's log. A test that expects the object to die points it at a local
    // Log before running frames.
    Log* out = &log;
    std::function<void(Collider&)> onEnter;  // runs after logging

    void OnTriggerEnter(Collider& other) override {
        out->push_back("enter:" + other.gameObject()->name());
        // The hook comes last because it may destroy the object that owns this recorder; nothing
        // here may read a member after it returns.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { out->push_back("exit:" + other.gameObject()->name()); }
    // Solid contacts go into the same log under other words, so a trigger pair that was also
    // reported as a collision would break the exact comparisons.
    void OnCollisionEnter(const engine::Collision& c) override { out->push_back("hit:" + c.gameObject->name()); }
    void OnCollisionExit(const engine::Collision& c) override { out->push_back("unhit:" + c.gameObject->name()); }
};

// Moves its object by a fixed step every Update, as a game behaviour does.
class Mover : public engine::Behaviour {
    ENGINE_COMPONENT(Mover)
public:
    glm::vec3 step{0.0f};
    // The step is added once a frame without any delta time, so the speed is the step times the
    // frame rate.
    void Update() override { gameObject()->Translate(step, engine::Space::World); }
};

// Starts from the engine's defaults, so a test depends only on the three values it passes.
engine::ColliderDef Sphere(float radius, bool trigger, int layer = 0) {
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.radius = radius;
    def.isTrigger = trigger;
    def.layer = layer;
    return def;
}

// The position is set before the collider is added, so the collider never exists at the place
// where a new object starts. The pointer returned is not owned by the caller and dangles once the
// object is destroyed.
GameObject* MakeSphere(const std::string& name, glm::vec3 at, float radius, bool trigger, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetPosition(at);
    o->AddComponent<engine::SphereCollider>(Sphere(radius, trigger, layer));
    return o;
}

class TriggerEventsTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so layer rules, time scale and step counts do
    // not carry over.
    engine::Engine engine;
    // At time scale 1 a frame of kDt is worth one fixed step, so Run(n) also means n physics
    // steps.
    void Run(int frames) { engine.RunFrames(frames, kDt); }
};

TEST_F(TriggerEventsTest, EnterAndExitReachBothSidesOnceAndStayDoesNotRepeat) {
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true);
    // The radii add up to 2.5, and at 10 apart the two are well clear of each other.
    GameObject* visitor = MakeSphere("Visitor", {10, 0, 0}, 0.5f, false);
    auto* zoneLog = zone->AddComponent<Recorder>();
    auto* visitorLog = visitor->AddComponent<Recorder>();
    Run(2);
    EXPECT_TRUE(zoneLog->log.empty());

    // The centres are now 1.0 apart, less than 2.5, so the pair begins without the visitor
    // crossing the boundary step by step.
    visitor->SetPosition({1.0f, 0, 0});
    Run(30);  // stays inside for half a second
    EXPECT_EQ(zoneLog->log, Log{"enter:Visitor"});
    EXPECT_EQ(visitorLog->log, Log{"enter:Zone"});
    // Both sides heard the event, yet the pair is counted once.
    EXPECT_EQ(engine.physics().pairCount(), 1u);

    // The distance is the root of 1.5 squared plus 0.2 squared, about 1.51, still below 2.5.
    visitor->SetPosition({1.5f, 0, 0.2f});  // moves about inside: still no new enter
    Run(5);
    visitor->SetPosition({10, 0, 0});
    Run(5);
    EXPECT_EQ(zoneLog->log, (Log{"enter:Visitor", "exit:Visitor"}));
    EXPECT_EQ(visitorLog->log, (Log{"enter:Zone", "exit:Zone"}));
    EXPECT_EQ(engine.physics().pairCount(), 0u);
}

TEST_F(TriggerEventsTest, NearIsNotInside) {
    // Bullet keeps contact points a little before shapes touch; a trigger
    // waits for a true overlap. Sphere 2.0 and capsule 0.5: 2.5 apart at the boundary.
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true);
    GameObject* visitor = GameObject::Create("Visitor");
    // Leaves a gap of 0.005, close enough for a contact point but not an overlap.
    visitor->SetPosition({2.505f, 0, 0});
    visitor->AddComponent<engine::CapsuleCollider>();
    auto* log = zone->AddComponent<Recorder>();
    Run(3);
    EXPECT_TRUE(log->log.empty());
    // Now the shapes overlap by 0.01, and a single frame must be enough to report it.
    visitor->SetPosition({2.49f, 0, 0});
    Run(1);
    EXPECT_EQ(log->log, Log{"enter:Visitor"});
}

// One row of the layer suite. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct LayerCase {
    const char* name;
    int zoneLayer;
    int visitorLayer;
    // Applied before any collider exists, so the rules are in force from the first step.
    std::function<void(engine::PhysicsWorld&)> setUp;
    bool meets;
};

// TriggerEventsTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LayerMaskTest : public TriggerEventsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMaskTest, OnlyLayersThatMeetAreTested) {
    const LayerCase& c = GetParam();
    c.setUp(engine.physics());
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true, c.zoneLayer);
    // At 0.5 from the centre the visitor is well inside the zone in every case, which leaves the
    // layers alone to decide the result.
    MakeSphere("Visitor", {0.5f, 0, 0}, 0.5f, false, c.visitorLayer);
    auto* log = zone->AddComponent<Recorder>();
    Run(2);
    EXPECT_EQ(log->log.size(), c.meets ? 1u : 0u);
}

// A mask has one bit for each layer: (1u << 9) | (1u << 10) is 512 + 1024 = 1536. PairSwitchedOff
// names the layers as 7, 3 while the zone is on 3, so argument order must not matter.
// MaskIsSymmetric puts the masked layer on the zone instead of the visitor, so the rule must hold
// from either side.
INSTANTIATE_TEST_SUITE_P(
    Physics, LayerMaskTest,
    ::testing::Values(
        LayerCase{"DefaultAllMeet", 3, 7, [](engine::PhysicsWorld&) {}, true},
        LayerCase{"PairSwitchedOff", 3, 7, [](engine::PhysicsWorld& w) { w.SetLayerCollision(7, 3, false); }, false},
        LayerCase{"OtherPairSwitchedOff", 3, 7, [](engine::PhysicsWorld& w) { w.SetLayerCollision(3, 4, false); }, true},
        // A crowded layer that only two others (9 and 10) may see.
        LayerCase{"MaskAllowsIt", 9, 8, [](engine::PhysicsWorld& w) { w.SetLayerMask(8, (1u << 9) | (1u << 10)); }, true},
        LayerCase{"MaskLeavesItOut", 11, 8, [](engine::PhysicsWorld& w) { w.SetLayerMask(8, (1u << 9) | (1u << 10)); }, false},
        LayerCase{"MaskIsSymmetric", 8, 11, [](engine::PhysicsWorld& w) { w.SetLayerMask(8, 1u << 9); }, false},
        LayerCase{"SameLayerOff", 31, 31, [](engine::PhysicsWorld& w) { w.SetLayerCollision(31, 31, false); }, false}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, LayerMatrixStaysSymmetric) {
    engine::PhysicsWorld& w = engine.physics();
    // Replaces the whole row of layer 8, and the checks read it from the other layers' side to see
    // that their entries for 8 changed too.
    w.SetLayerMask(8, (1u << 9) | (1u << 10));
    EXPECT_TRUE(w.LayersCollide(9, 8));
    EXPECT_TRUE(w.LayersCollide(10, 8));
    EXPECT_FALSE(w.LayersCollide(0, 8));
    // A mask without its own bit also stops a layer from meeting itself.
    EXPECT_FALSE(w.LayersCollide(8, 8));
    EXPECT_TRUE(w.LayersCollide(0, 9));  // rows of other layers are untouched otherwise
}

TEST_F(TriggerEventsTest, ChangingTheLayerOfALiveColliderEndsItsPairs) {
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true, 1);
    GameObject* visitor = MakeSphere("Visitor", {0.5f, 0, 0}, 0.5f, false, 2);
    // Layer 3 is still empty here. The visitor starts on layer 2, which meets layer 1, so the
    // first run gives a normal enter.
    engine.physics().SetLayerCollision(1, 3, false);
    auto* log = zone->AddComponent<Recorder>();
    Run(2);
    // Nothing moves, so the exit can only come from the new layer no longer meeting the zone's.
    visitor->GetComponent<engine::SphereCollider>()->SetLayer(3);
    Run(2);
    EXPECT_EQ(log->log, (Log{"enter:Visitor", "exit:Visitor"}));
}

TEST_F(TriggerEventsTest, DisablingAColliderEndsItsPairsOnBothSides) {
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true);
    GameObject* visitor = MakeSphere("Visitor", {0.5f, 0, 0}, 0.5f, false);
    auto* zoneLog = zone->AddComponent<Recorder>();
    auto* visitorLog = visitor->AddComponent<Recorder>();
    Run(2);
    auto* collider = visitor->GetComponent<engine::SphereCollider>();
    collider->SetEnabled(false);
    // The collider leaves the world during the SetEnabled call itself, while the exit events are
    // checked only after more frames.
    EXPECT_FALSE(collider->inWorld());
    Run(3);
    EXPECT_EQ(zoneLog->log, (Log{"enter:Visitor", "exit:Visitor"}));
    // Its object is still active, so its own behaviours hear it too.
    EXPECT_EQ(visitorLog->log, (Log{"enter:Zone", "exit:Zone"}));

    collider->SetEnabled(true);  // back in the world, still inside
    // Coming back counts as a new pair, so an enter is sent again although the visitor never
    // moved.
    Run(1);
    EXPECT_EQ(zoneLog->log.back(), "enter:Visitor");
}

TEST_F(TriggerEventsTest, ADisabledColliderNeverEnters) {
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true);
    GameObject* visitor = MakeSphere("Visitor", {10, 0, 0}, 0.5f, false);
    auto* log = zone->AddComponent<Recorder>();
    visitor->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Run(1);
    visitor->SetPosition({0, 0, 0});
    Run(5);
    EXPECT_TRUE(log->log.empty());
    // Two colliders were made, but only the enabled one is counted.
    EXPECT_EQ(engine.physics().colliderCount(), 1u);
}

TEST_F(TriggerEventsTest, DeactivatingAnObjectEndsItsPairsButOnlyTheActiveSideHears) {
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* visitor = MakeSphere("Visitor", {0.5f, 0, 0}, 0.5f, false);
    visitor->SetParent(holder);
    auto* zoneLog = zone->AddComponent<Recorder>();
    auto* visitorLog = visitor->AddComponent<Recorder>();
    Run(2);
    // The visitor is switched off through its parent, so this also covers a state change that
    // reaches the collider indirectly.
    holder->SetActive(false);  // the collider leaves with its parent
    Run(2);
    EXPECT_EQ(zoneLog->log, (Log{"enter:Visitor", "exit:Visitor"}));
    // The visitor's own recorder is inactive by the time the pair ends, so its log stops at the
    // enter.
    EXPECT_EQ(visitorLog->log, Log{"enter:Zone"});
    holder->SetActive(true);
    Run(1);
    EXPECT_EQ(zoneLog->log.back(), "enter:Visitor");
}

TEST_F(TriggerEventsTest, AKinematicBodyMovedByABehaviourHitsATrigger) {
    GameObject* gate = GameObject::Create("Gate");
    gate->SetPosition({5, 0, 0});
    engine::ColliderDef box = engine::DefaultColliderDef();
    // At x = 5 a width of 0.5 spans 4.75 to 5.25. With a capsule radius of 0.5, the runner
    // overlaps while its centre is between 4.25 and 5.75.
    box.size = {0.5f, 4.0f, 4.0f};
    box.isTrigger = true;
    gate->AddComponent<engine::BoxCollider>(box);
    auto* gateLog = gate->AddComponent<Recorder>();

    GameObject* runner = GameObject::Create("Runner");
    runner->AddComponent<engine::CapsuleCollider>();
    engine::RigidbodyDef body = engine::DefaultRigidbodyDef();
    // Mover changes the transform directly, and a kinematic body follows that instead of being
    // driven by forces.
    body.isKinematic = true;
    auto* rb = runner->AddComponent<engine::Rigidbody>(body);
    runner->AddComponent<Mover>()->step = {0.1f, 0, 0};

    Run(30);  // 3 units: the capsule's edge is still short of the gate at 4.75
    EXPECT_TRUE(gateLog->log.empty());
    // Fifty frames in all bring the centre to x = 5, the middle of the gate, so the enter is in
    // and the exit is not.
    Run(20);
    EXPECT_EQ(gateLog->log, Log{"enter:Runner"});
    // No code here sets a velocity; the engine has to work it out from the distance moved.
    EXPECT_NEAR(rb->velocity().x, 6.0f, 1e-3f);  // 0.1 a frame at 60 frames a second
    EXPECT_NEAR(runner->position().y, 0.0f, 1e-6f);  // kinematic: no gravity
    // The centre goes on from 5 to 9, well past 5.75 where the overlap ends.
    Run(40);
    EXPECT_EQ(gateLog->log, (Log{"enter:Runner", "exit:Runner"}));
}

// Does not use the fixture, because each pass of the loop needs a fresh engine of its own.
TEST(TriggerEvents, ACallbackThatDestroysTheOtherObjectIsSafe) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        engine::Engine local;
        // The eater joined first, so it hears each enter before the morsel does.
        GameObject* eater = MakeSphere("Eater", {0, 0, 0}, 2.0f, true);
        auto* first = eater->AddComponent<Recorder>();
        // A second listener on the same object shows whether delivery goes on after the first one
        // has destroyed the other side.
        auto* second = eater->AddComponent<Recorder>();
        // A handle tests false once its object is gone, where a raw pointer would dangle in the
        // check below.
        engine::Handle<GameObject> morsel = MakeSphere("Morsel", {0.5f, 0, 0}, 0.5f, false);
        Log morselLog;
        morsel->AddComponent<Recorder>()->out = &morselLog;
        first->onEnter = [immediate](Collider& other) {
            if (immediate)
                GameObject::DestroyImmediate(other.gameObject());
            else
                GameObject::Destroy(other.gameObject());
        };
        local.RunFrames(3, kDt);
        EXPECT_FALSE(morsel);
        EXPECT_EQ(first->log, Log{"enter:Morsel"});
        // A destroyed object is never named in a callback again; one that goes
        // at the end of the frame still hears the rest of this delivery.
        EXPECT_EQ(second->log, immediate ? Log{} : Log{"enter:Morsel"});
        EXPECT_EQ(morselLog, immediate ? Log{} : Log{"enter:Eater"});
        // The eater's collider is the one left.
        EXPECT_EQ(local.physics().colliderCount(), 1u);
        EXPECT_EQ(local.physics().pairCount(), 0u);
    }
}

TEST_F(TriggerEventsTest, ACallbackThatDestroysItsOwnObjectOrDisablesTheOtherIsSafe) {
    Log bombLog;
    GameObject* bomb = MakeSphere("Bomb", {0, 0, 0}, 2.0f, true);
    auto* bombRecorder = bomb->AddComponent<Recorder>();
    bombRecorder->out = &bombLog;
    bombRecorder->onEnter = [bomb](Collider&) { GameObject::DestroyImmediate(bomb); };
    // A and B are 2.0 apart with radii of 0.5, so they overlap the bomb but not each other. A is
    // made first and is expected to be the one the bomb hears.
    GameObject* a = MakeSphere("A", {1.0f, 0, 0}, 0.5f, false);
    GameObject* b = MakeSphere("B", {-1.0f, 0, 0}, 0.5f, false);
    auto* aLog = a->AddComponent<Recorder>();
    auto* bLog = b->AddComponent<Recorder>();

    // Far from the bomb, so the two scenes share one run without touching.
    GameObject* zone = MakeSphere("Zone", {20, 0, 0}, 2.0f, true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    zoneLog->onEnter = [](Collider& other) { other.SetEnabled(false); };
    GameObject* c = MakeSphere("C", {20.5f, 0, 0}, 0.5f, false);
    auto* cLog = c->AddComponent<Recorder>();

    Run(3);
    // The bomb went in its first callback: nothing about it is delivered after.
    EXPECT_EQ(bombLog, Log{"enter:A"});
    // The bomb's side is told first, so it is gone before A's turn comes, and B's pair is never
    // announced at all.
    EXPECT_TRUE(aLog->log.empty());
    EXPECT_TRUE(bLog->log.empty());
    // A collider disabled inside a callback: its exit follows in the same delivery.
    EXPECT_EQ(zoneLog->log, (Log{"enter:C", "exit:C"}));
    EXPECT_EQ(cLog->log, (Log{"enter:Zone", "exit:Zone"}));
    EXPECT_EQ(engine.physics().pairCount(), 0u);
}

TEST_F(TriggerEventsTest, DestroyingAnOverlappingObjectSendsNoExit) {
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true);
    GameObject* visitor = MakeSphere("Visitor", {0.5f, 0, 0}, 0.5f, false);
    auto* log = zone->AddComponent<Recorder>();
    Run(2);
    // Unlike disabling or deactivating, destruction ends the pair silently: the zone must not be
    // handed an object that no longer exists.
    GameObject::Destroy(visitor);
    Run(3);
    EXPECT_EQ(log->log, Log{"enter:Visitor"});
    EXPECT_EQ(engine.physics().pairCount(), 0u);
}

TEST_F(TriggerEventsTest, TimeScaleZeroRunsNoStep) {
    GameObject* zone = MakeSphere("Zone", {0, 0, 0}, 2.0f, true);
    GameObject* visitor = MakeSphere("Visitor", {10, 0, 0}, 0.5f, false);
    auto* log = zone->AddComponent<Recorder>();
    Run(1);
    const std::uint64_t before = engine.physics().stepCount();
    engine.SetTimeScale(0.0f);
    // The overlap exists from here on, but with no step running nothing notices it.
    visitor->SetPosition({0, 0, 0});
    Run(10);
    EXPECT_EQ(engine.physics().stepCount(), before);
    EXPECT_TRUE(log->log.empty());
    engine.SetTimeScale(1.0f);
    // Exactly one step follows, so the ten stopped frames have not been saved up to be run now.
    Run(1);
    EXPECT_EQ(engine.physics().stepCount(), before + 1);
    EXPECT_EQ(log->log, Log{"enter:Visitor"});
}

// One row of the step suite; as in LayerCase, the name becomes part of the test's name.
struct StepCase {
    const char* name;
    float frameDt;      // seconds, unscaled
    float timeScale;
    int frames;
    std::uint64_t steps;  // fixed steps of 1/60 s expected
};

class FixedStepTest : public TriggerEventsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, StepsFollowTheScaledTime) {
    const StepCase& c = GetParam();
    MakeSphere("Anything", {0, 0, 0}, 1.0f, false);
    engine.SetTimeScale(c.timeScale);
    // Calls the engine directly because Run always uses kDt, and here the frame length varies.
    engine.RunFrames(c.frames, c.frameDt);
    EXPECT_EQ(engine.physics().stepCount(), c.steps);
}

// The expected count is frames * frameDt * timeScale * 60: ten frames of 1/30 s give 20 steps, and
// ten of 1/60 s at half speed give 5. The 600-frame case would show rounding that gains or loses a
// step over time. A frame of one second would owe 60 steps but is cut to 8.
INSTANTIATE_TEST_SUITE_P(Physics, FixedStepTest,
                         ::testing::Values(StepCase{"OnePerFrame", 1.0f / 60.0f, 1.0f, 600, 600},
                                           StepCase{"TwoPerSlowFrame", 1.0f / 30.0f, 1.0f, 10, 20},
                                           StepCase{"EveryOtherFastFrame", 1.0f / 120.0f, 1.0f, 10, 5},
                                           StepCase{"HalfSpeed", 1.0f / 60.0f, 0.5f, 10, 5},
                                           StepCase{"LongFrameIsBounded", 1.0f, 1.0f, 1, 8}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace
