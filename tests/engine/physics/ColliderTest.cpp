// Collider shapes: sizes, centre, capsule axis, object scale and parents all
// decide where a collider reaches.
#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace collider_test {

using engine::GameObject;

// Finds out where a collider reaches by setting a small trigger ball at a chosen point and
// counting what it enters after a few frames. The shape test takes its subjects from a table: the
// build function of a case adds the collider, MakeProbe places the ball, and the count must be 1
// or 0. Def, Box and Capsule keep the table short. The last two tests use the same probe on a
// collider that is resized and on one that is copied. Each test declares its engine before it
// creates any object.
constexpr float kDt = 1.0f / 60.0f;

// Counts entries, not frames of contact: a probe that stays inside a collider is expected to read
// 1 after two frames.
class EnterCounter : public engine::Behaviour {
    ENGINE_COMPONENT(EnterCounter)
public:
    int enters = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
};

// A small trigger ball that tells whether it overlaps anything.
EnterCounter* MakeProbe(glm::vec3 at) {
    GameObject* probe = GameObject::Create("Probe");
    probe->SetPosition(at);
    engine::ColliderDef def = engine::DefaultColliderDef();
    // The ball reaches 0.1 beyond its centre, so it touches a surface up to that far away. The
    // probe points in the table are chosen around this margin.
    def.radius = 0.1f;
    def.isTrigger = true;
    probe->AddComponent<engine::SphereCollider>(def);
    return probe->AddComponent<EnterCounter>();
}

struct ShapeCase {
    const char* name;
    // A function and not a finished object, because the table is filled before the tests run, when
    // the engine of the test does not exist yet.
    std::function<void(GameObject&)> build;  // adds the collider to a subject at the origin
    glm::vec3 probe;                          // world
    bool reaches;
};

// Starts from the defaults, so a case names just the fields it changes.
engine::ColliderDef Def(std::function<void(engine::ColliderDef&)> edit) {
    engine::ColliderDef def = engine::DefaultColliderDef();
    edit(def);
    return def;
}

class ColliderShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShapeTest, ReachesExactlyItsShape) {
    const ShapeCase& c = GetParam();
    engine::Engine engine;
    GameObject* subject = GameObject::Create("Subject");
    c.build(*subject);
    EnterCounter* probe = MakeProbe(c.probe);
    engine.RunFrames(2, kDt);
    // An exact count, so entering the same collider twice would fail as well.
    EXPECT_EQ(probe->enters, c.reaches ? 1 : 0);
}

void Box(GameObject& o, glm::vec3 size, glm::vec3 center = {0, 0, 0}) {
    // Capturing by reference is fine here since Def calls the function before it returns.
    o.AddComponent<engine::BoxCollider>(Def([&](engine::ColliderDef& d) {
        d.size = size;
        d.center = center;
    }));
}
void Capsule(GameObject& o, engine::Axis axis) {
    o.AddComponent<engine::CapsuleCollider>(Def([&](engine::ColliderDef& d) {
        d.radius = 0.5f;
        // Half the height is 1.5, so a probe at 1.55 along the axis touches the end. Across the
        // axis the capsule reaches 0.5, and a probe at 0.65 stays clear by 0.05.
        d.height = 3.0f;
        d.direction = axis;
    }));
}

// The near misses tell a shape from a rougher one. The point (0.8, 0.8, 0) lies inside the
// bounding box of a unit sphere but about 1.13 from its centre, more than the 1.1 that sphere and
// probe reach together. The box top is at 0.5 and the probe at 0.65 comes down to 0.55.
INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderShapeTest,
    ::testing::Values(
        ShapeCase{"BoxAlongItsLongSide", [](GameObject& o) { Box(o, {2, 1, 1}); }, {1.05f, 0, 0}, true},
        ShapeCase{"BoxNotAboveItsTop", [](GameObject& o) { Box(o, {2, 1, 1}); }, {0, 0.65f, 0}, false},
        ShapeCase{"BoxCentreOffset", [](GameObject& o) { Box(o, {1, 1, 1}, {0, 2, 0}); }, {0, 2, 0}, true},
        ShapeCase{"BoxCentreOffsetLeavesTheOrigin", [](GameObject& o) { Box(o, {1, 1, 1}, {0, 2, 0}); }, {0, 0, 0}, false},
        ShapeCase{"BoxScaledByItsObject",
                  [](GameObject& o) {
                      // Four times the half width of 0.5 puts the face at x = 2, so the probe at
                      // 1.9 is inside; unscaled it would be far out.
                      o.SetLocalScale({4, 1, 1});
                      Box(o, {1, 1, 1});
                  },
                  {1.9f, 0, 0}, true},
        ShapeCase{"SphereRadius", [](GameObject& o) { o.AddComponent<engine::SphereCollider>(Def([](auto& d) { d.radius = 1.0f; })); },
                  {0, 1.05f, 0}, true},
        ShapeCase{"SphereNotBeyondItsRadius",
                  [](GameObject& o) { o.AddComponent<engine::SphereCollider>(Def([](auto& d) { d.radius = 1.0f; })); },
                  {0.8f, 0.8f, 0}, false},
        ShapeCase{"SphereTakesTheLargestScale",
                  [](GameObject& o) {
                      // The scale of 3 is along Y while the probe sits at 2.5 along X. It is
                      // reached only if the largest scale applies all round, making the radius 3.
                      o.SetLocalScale({1, 3, 1});
                      o.AddComponent<engine::SphereCollider>(Def([](auto& d) { d.radius = 1.0f; }));
                  },
                  {2.5f, 0, 0}, true},
        ShapeCase{"CapsuleUpReachesItsCap", [](GameObject& o) { Capsule(o, engine::Axis::Y); }, {0, 1.55f, 0}, true},
        ShapeCase{"CapsuleUpIsThin", [](GameObject& o) { Capsule(o, engine::Axis::Y); }, {0.65f, 0, 0}, false},
        ShapeCase{"CapsuleAlongX", [](GameObject& o) { Capsule(o, engine::Axis::X); }, {1.55f, 0, 0}, true},
        ShapeCase{"CapsuleAlongXIsThinInY", [](GameObject& o) { Capsule(o, engine::Axis::X); }, {0, 1.0f, 0}, false},
        ShapeCase{"CapsuleTurnsWithItsObject",
                  [](GameObject& o) {
                      o.SetEulerAngles({0, 90, 0});  // its local Z now lies along world X
                      // Without the turn the capsule would reach just 0.5 along world X, far short
                      // of the probe at 1.55.
                      Capsule(o, engine::Axis::Z);
                  },
                  {1.55f, 0, 0}, true},
        ShapeCase{"ChildFollowsItsParent",
                  [](GameObject& o) {
                      o.SetPosition({5, 0, 0});
                      // The subject has no collider itself. The child's box is centred at 5 + 1 =
                      // 6, right on the probe.
                      GameObject* child = GameObject::Create("Child", &o);
                      child->SetLocalPosition({1, 0, 0});
                      Box(*child, {1, 1, 1});
                  },
                  {6, 0, 0}, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(ColliderTest, ResizingALiveColliderTakesEffectAtTheNextStep) {
    engine::Engine engine;
    GameObject* subject = GameObject::Create("Subject");
    auto* sphere = subject->AddComponent<engine::SphereCollider>();
    EnterCounter* probe = MakeProbe({1.5f, 0, 0});
    // These frames show that the default radius does not reach the probe, whose near side is at
    // 1.4, so the later entry must come from the resize.
    engine.RunFrames(2, kDt);
    EXPECT_EQ(probe->enters, 0);
    sphere->SetRadius(1.5f);
    // One frame is enough for the new radius to count.
    engine.RunFrames(1, kDt);
    EXPECT_EQ(probe->enters, 1);
}

TEST(ColliderTest, ACopiedObjectGetsAColliderOfItsOwn) {
    engine::Engine engine;
    GameObject* original = GameObject::Create("Zone");
    original->AddComponent<engine::SphereCollider>();
    // The glm quaternion constructor used here takes w first, so this is no rotation.
    GameObject* copy = GameObject::Instantiate(*original, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(engine.physics().colliderCount(), 2u);
    // The original is 10 units away at the origin, so an entry here can only come from the copy's
    // collider.
    EnterCounter* probe = MakeProbe({10.5f, 0, 0});
    engine.RunFrames(2, kDt);
    EXPECT_EQ(probe->enters, 1);
    GameObject::DestroyImmediate(original);  // the copy stays in the world
    // Still two, but not the same two: the probe's ball joined after the first count, and the
    // original's collider has gone without a frame being run.
    EXPECT_EQ(engine.physics().colliderCount(), 2u);
    EXPECT_TRUE(copy->GetComponent<engine::SphereCollider>()->inWorld());
}

} // namespace
