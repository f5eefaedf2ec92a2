// Trigger pairs of spheres and capsules that Bullet does not move are decided
// by the engine itself; a body Bullet moves (a dynamic one) keeps Bullet's
// own test. Both must find the same overlaps on the same steps.
#include "engine/Behaviour.h"
#include "engine/CapsuleCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace round_trigger_test {

using engine::GameObject;

constexpr float kDt = 1.0f / 60.0f;

// The frame of every trigger event on its object: "enter@3", "exit@9".
class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<std::string> log;
    int frame = 0;
    void OnTriggerEnter(engine::Collider&) override { log.push_back("enter@" + std::to_string(frame)); }
    void OnTriggerExit(engine::Collider&) override { log.push_back("exit@" + std::to_string(frame)); }
    void Update() override { ++frame; }
};

// Moves its object by a fixed step every Update.
class Mover : public engine::Behaviour {
    ENGINE_COMPONENT(Mover)
public:
    glm::vec3 step{0.0f};
    void Update() override { gameObject()->Translate(step, engine::Space::World); }
};

struct Shape {
    bool capsule = false;
    float radius = 0.5f;
    float height = 2.0f;  // capsule, end to end
    engine::Axis direction = engine::Axis::Y;
    glm::vec3 scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 center{0.0f};
};

Shape Sphere(float radius) { return {false, radius}; }
Shape Capsule(float radius, float height, engine::Axis direction = engine::Axis::Y) { return {true, radius, height, direction}; }
Shape Turned(Shape s, float degrees, glm::vec3 axis) {
    s.rotation = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    return s;
}
Shape Scaled(Shape s, glm::vec3 scale) {
    s.scale = scale;
    return s;
}
Shape Centred(Shape s, glm::vec3 center) {
    s.center = center;
    return s;
}

GameObject* Make(const std::string& name, const Shape& s, glm::vec3 at) {
    GameObject* o = GameObject::Create(name);
    o->SetPosition(at);
    o->SetRotation(s.rotation);
    o->SetLocalScale(s.scale);
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.isTrigger = true;
    def.radius = s.radius;
    def.height = s.height;
    def.direction = s.direction;
    def.center = s.center;
    if (s.capsule)
        o->AddComponent<engine::CapsuleCollider>(def);
    else
        o->AddComponent<engine::SphereCollider>(def);
    return o;
}

// How the visitor's body moves: as behaviours move it (the engine decides its
// trigger pairs) or by Bullet's dynamics, standing still without gravity
// (Bullet decides them).
enum class Mode { Kinematic, Dynamic };

void AddBody(GameObject& o, Mode mode) {
    engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
    def.isKinematic = mode == Mode::Kinematic;
    def.useGravity = false;
    o.AddComponent<engine::Rigidbody>(def);
}

struct PoseCase {
    const char* name;
    Shape zone;  // at the origin, static
    Shape visitor;
    glm::vec3 at;
    bool inside;
};
void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

// Sphere 1 vs sphere 0.5 touch 1.5 apart; a unit-radius sphere and a capsule
// of radius 0.5, length 2 along y (caps 0.5 from its centre) touch when the
// cap's centre is 1.5 from the sphere's.
const PoseCase kPoseCases[] = {
    {"SpheresTouching", Sphere(1.0f), Sphere(0.5f), {1.5f, 0, 0}, true},
    {"SpheresJustInside", Sphere(1.0f), Sphere(0.5f), {1.0f, 1.1f, 0}, true},
    {"SpheresJustApart", Sphere(1.0f), Sphere(0.5f), {1.51f, 0, 0}, false},
    {"SpheresApartDiagonally", Sphere(1.0f), Sphere(0.5f), {1.07f, 1.07f, 0}, false},
    {"CapsuleBesideSphereInside", Sphere(1.0f), Capsule(0.5f, 2.0f), {1.49f, 0.3f, 0}, true},
    {"CapsuleBesideSphereApart", Sphere(1.0f), Capsule(0.5f, 2.0f), {1.51f, 0.3f, 0}, false},
    {"CapsuleEndOnInside", Sphere(1.0f), Capsule(0.5f, 2.0f), {0, 1.99f, 0}, true},
    {"CapsuleEndOnApart", Sphere(1.0f), Capsule(0.5f, 2.0f), {0, -2.01f, 0}, false},
    // Beside the sphere but off the end of the capsule's segment: its line would be inside.
    {"CapsuleOffItsEndApart", Sphere(1.0f), Capsule(0.5f, 2.0f), {1.4f, 1.2f, 0}, false},
    {"CapsuleOffItsEndInside", Sphere(1.0f), Capsule(0.5f, 2.0f), {1.2f, 1.0f, 0.1f}, true},
    // Lying along x, its near cap is 1.45 from the sphere; upright, it would be 1.95.
    {"CapsuleTurnedOntoXInside", Sphere(1.0f), Turned(Capsule(0.5f, 2.0f), 90.0f, {0, 0, 1}), {1.95f, 0, 0}, true},
    {"CapsuleAlongXInside", Sphere(1.0f), Capsule(0.5f, 2.0f, engine::Axis::X), {1.95f, 0, 0}, true},
    {"CapsuleAlongZApart", Sphere(1.0f), Capsule(0.5f, 2.0f, engine::Axis::Z), {1.95f, 0, 0}, false},
    {"CapsuleTiltedInside", Sphere(1.0f), Turned(Capsule(0.5f, 3.0f), -45.0f, {1, 0, 1}), {1.2f, 1.2f, 0.2f}, true},
    {"CapsuleTiltedApart", Sphere(1.0f), Turned(Capsule(0.5f, 3.0f), 45.0f, {1, 0, 1}), {1.2f, 1.2f, 0.2f}, false},
    // Capsules of radius 0.5: cores 1.0 apart touch.
    {"CapsulesSideBySideInside", Capsule(0.5f, 2.0f), Capsule(0.5f, 2.0f), {0.99f, 0.7f, 0}, true},
    {"CapsulesSideBySideApart", Capsule(0.5f, 2.0f), Capsule(0.5f, 2.0f), {1.01f, -0.7f, 0}, false},
    {"CapsulesEndToEndInside", Capsule(0.5f, 2.0f), Capsule(0.5f, 2.0f), {0.5f, 1.8f, 0}, true},
    {"CapsulesEndToEndApart", Capsule(0.5f, 2.0f), Capsule(0.5f, 2.0f), {0.5f, 1.9f, 0}, false},
    {"CapsulesCrossedInside", Capsule(0.5f, 2.0f), Capsule(0.5f, 2.0f, engine::Axis::Z), {0.99f, 0.4f, 0.3f}, true},
    {"CapsulesCrossedApart", Capsule(0.5f, 2.0f), Capsule(0.5f, 2.0f, engine::Axis::Z), {1.01f, 0.4f, 0.3f}, false},
    {"CapsulesCrossedPastTheEnd", Capsule(0.5f, 2.0f), Capsule(0.5f, 2.0f, engine::Axis::X), {0.4f, 1.6f, 0}, false},
    {"CapsulesTurnedInside", Turned(Capsule(0.4f, 3.0f), 30.0f, {1, 0, 0}), Turned(Capsule(0.3f, 2.5f), -60.0f, {0, 0, 1}),
     {0.65f, 0.2f, 0.3f}, true},
    {"CapsulesTurnedApart", Turned(Capsule(0.4f, 3.0f), 30.0f, {1, 0, 0}), Turned(Capsule(0.3f, 2.5f), -60.0f, {0, 0, 1}),
     {0.75f, 0.2f, 1.3f}, false},
    // Scale: a sphere of 0.5 at twice the size has radius 1; the capsule
    // stretched twice along y is 4 long (caps 1.5 from its centre).
    {"ScaledSphereInside", Sphere(1.0f), Scaled(Sphere(0.5f), glm::vec3(2.0f)), {1.99f, 0, 0}, true},
    {"ScaledSphereApart", Sphere(1.0f), Scaled(Sphere(0.5f), glm::vec3(2.0f)), {2.01f, 0, 0}, false},
    {"StretchedCapsuleInside", Sphere(1.0f), Scaled(Capsule(0.5f, 2.0f), {1, 2, 1}), {0, 2.99f, 0}, true},
    {"StretchedCapsuleApart", Sphere(1.0f), Scaled(Capsule(0.5f, 2.0f), {1, 2, 1}), {0, 3.01f, 0}, false},
    {"WidenedCapsuleInside", Sphere(1.0f), Scaled(Capsule(0.5f, 2.0f), {2, 1, 1}), {1.99f, 0, 0}, true},
    // The shape off the object's origin.
    {"OffCentreSphereInside", Sphere(1.0f), Centred(Sphere(0.5f), {0, 1.0f, 0}), {1.2f, -0.9f, 0}, true},
    {"OffCentreSphereApart", Sphere(1.0f), Centred(Sphere(0.5f), {0, 1.0f, 0}), {1.2f, 0.9f, 0}, false},
};

class RoundPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(RoundPoseTest, EngineAndBulletFindTheSameOverlap) {
    const PoseCase& c = GetParam();
    for (Mode mode : {Mode::Kinematic, Mode::Dynamic}) {
        engine::Engine engine;
        engine.physics().SetGravity({0, 0, 0});
        GameObject* zone = Make("Zone", c.zone, {0, 0, 0});
        GameObject* visitor = Make("Visitor", c.visitor, c.at);
        AddBody(*visitor, mode);
        auto* log = zone->AddComponent<Recorder>();
        engine.RunFrames(2, kDt);
        const std::vector<std::string> expected = c.inside ? std::vector<std::string>{"enter@0"} : std::vector<std::string>{};
        EXPECT_EQ(log->log, expected) << (mode == Mode::Kinematic ? "moved by behaviours" : "moved by Bullet");
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, RoundPoseTest, ::testing::ValuesIn(kPoseCases),
                         [](const ::testing::TestParamInfo<PoseCase>& i) { return std::string(i.param.name); });

struct SweepCase {
    const char* name;
    Shape zone;
    Shape visitor;
    glm::vec3 from;
    glm::vec3 step;  // per frame
};
void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

const SweepCase kSweepCases[] = {
    {"CapsuleWalksPastASphere", Sphere(1.2f), Capsule(0.35f, 1.6f), {-3.0f, 0.8f, 0.9f}, {0.037f, 0, 0}},
    {"TiltedCapsuleWalksPastASphere", Sphere(1.2f), Turned(Capsule(0.35f, 1.6f), 40.0f, {0, 0, 1}), {-3.0f, 1.1f, 0.4f},
     {0.041f, 0, 0.003f}},
    {"SphereCrossesACapsule", Capsule(0.5f, 3.0f, engine::Axis::X), Sphere(0.6f), {0.3f, -2.0f, 0.2f}, {0, 0.029f, 0.001f}},
    {"CapsuleSlidesAlongACapsule", Turned(Capsule(0.5f, 3.0f), 20.0f, {1, 0, 0}), Capsule(0.4f, 2.0f, engine::Axis::Z),
     {0.7f, -3.5f, 0.1f}, {0.001f, 0.043f, 0}},
};

class RoundSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(RoundSweepTest, EnterAndExitOnTheSameFramesAsBullet) {
    const SweepCase& c = GetParam();
    std::vector<std::string> logs[2];
    for (Mode mode : {Mode::Kinematic, Mode::Dynamic}) {
        engine::Engine engine;
        engine.physics().SetGravity({0, 0, 0});
        GameObject* zone = Make("Zone", c.zone, {0, 0, 0});
        GameObject* visitor = Make("Visitor", c.visitor, c.from);
        AddBody(*visitor, mode);
        visitor->AddComponent<Mover>()->step = c.step;
        auto* log = zone->AddComponent<Recorder>();
        engine.RunFrames(200, kDt);
        logs[mode == Mode::Kinematic ? 0 : 1] = log->log;
    }
    ASSERT_EQ(logs[1].size(), 2u) << "Bullet sees the visitor come and go";
    EXPECT_EQ(logs[0], logs[1]);
}

INSTANTIATE_TEST_SUITE_P(Physics, RoundSweepTest, ::testing::ValuesIn(kSweepCases),
                         [](const ::testing::TestParamInfo<SweepCase>& i) { return std::string(i.param.name); });

} // namespace round_trigger_test
