// Finding pairs across the world: a probe swept along a line meets colliders of
// every shape and size, far from the origin on both sides and as long as a
// wall across the level, each on the step its shape first overlaps.
#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace broadphase_test {

using engine::Collider;
using engine::GameObject;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kStep = 0.25f;        // units the probe moves per frame
constexpr float kProbeRadius = 0.5f;

// Notes where the probe was whenever it entered or left something.
class Sweep : public engine::Behaviour {
    ENGINE_COMPONENT(Sweep)
public:
    struct Mark {
        std::string what;
        float x;
    };
    std::vector<Mark> marks;
    void Update() override { gameObject()->Translate({kStep, 0.0f, 0.0f}, engine::Space::World); }
    void OnTriggerEnter(Collider& other) override { marks.push_back({"enter:" + other.gameObject()->name(), gameObject()->position().x}); }
    void OnTriggerExit(Collider& other) override { marks.push_back({"exit:" + other.gameObject()->name(), gameObject()->position().x}); }
};

engine::ColliderDef Trigger() {
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.isTrigger = true;
    return def;
}

// A zone on the probe's line; `reach`: how far from the zone's x the probe's
// centre is when their shapes first touch. `lag`: how far past the far side
// the pair may still hold: Bullet keeps the last contact point against a box
// or capsule while it slides off, against a sphere not at all.
struct Zone {
    const char* name;
    float x;
    float reach;
    float lag;
    GameObject* (*make)(const char* name, float x);
};

GameObject* Place(const char* name, float x) {
    GameObject* o = GameObject::Create(name);
    o->SetPosition({x, 0.0f, 0.0f});
    return o;
}

GameObject* SmallSphere(const char* name, float x) {
    engine::ColliderDef def = Trigger();
    def.radius = 1.0f;
    GameObject* o = Place(name, x);
    o->AddComponent<engine::SphereCollider>(def);
    return o;
}

GameObject* LargeSphere(const char* name, float x) {
    engine::ColliderDef def = Trigger();
    def.radius = 3.0f;
    GameObject* o = Place(name, x);
    o->AddComponent<engine::SphereCollider>(def);
    return o;
}

// Across the probe's line and far beyond it on both sides.
GameObject* LongWall(const char* name, float x) {
    engine::ColliderDef def = Trigger();
    def.size = {1.0f, 4.0f, 2000.0f};
    GameObject* o = Place(name, x);
    o->AddComponent<engine::BoxCollider>(def);
    return o;
}

GameObject* Post(const char* name, float x) {
    GameObject* o = Place(name, x);
    o->AddComponent<engine::BoxCollider>(Trigger());  // 1 x 1 x 1
    return o;
}

GameObject* LyingCapsule(const char* name, float x) {
    engine::ColliderDef def = Trigger();
    def.radius = 0.5f;
    def.height = 3.0f;
    def.direction = engine::Axis::Z;
    GameObject* o = Place(name, x);
    o->AddComponent<engine::CapsuleCollider>(def);
    return o;
}

// The probe itself: moved by its behaviour, with or without a body.
enum class ProbeKind { Moved, KinematicTrigger, KinematicSolid };

struct ProbeCase {
    const char* name;
    ProbeKind kind;
};

class BroadphaseTest : public ::testing::TestWithParam<ProbeCase> {
protected:
    engine::Engine engine;
};

TEST_P(BroadphaseTest, ASweptProbeMeetsEveryZoneOnTheStepItsShapeFirstOverlaps) {
    const Zone zones[] = {
        {"FarLeft", -180.0f, 1.0f + kProbeRadius, 0.0f, SmallSphere},
        {"Wall", -60.0f, 0.5f + kProbeRadius, 1.0f, LongWall},
        {"Big", -20.0f, 3.0f + kProbeRadius, 0.0f, LargeSphere},
        {"Small", 0.3f, 1.0f + kProbeRadius, 0.0f, SmallSphere},
        {"Capsule", 30.0f, 0.5f + kProbeRadius, 1.0f, LyingCapsule},
        {"Post", 75.0f, 0.5f + kProbeRadius, 1.0f, Post},
        {"FarRight", 170.0f, 1.0f + kProbeRadius, 0.0f, SmallSphere},
    };
    for (const Zone& z : zones) z.make(z.name, z.x);

    const float start = -200.1f;
    GameObject* probe = Place("Probe", start);
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.radius = kProbeRadius;
    def.isTrigger = GetParam().kind != ProbeKind::KinematicSolid;
    probe->AddComponent<engine::SphereCollider>(def);
    if (GetParam().kind != ProbeKind::Moved) {
        engine::RigidbodyDef body = engine::DefaultRigidbodyDef();
        body.isKinematic = true;
        probe->AddComponent<engine::Rigidbody>(body);
    }
    auto* sweep = probe->AddComponent<Sweep>();
    engine.RunFrames(static_cast<int>(400.0f / kStep), kDt);

    ASSERT_EQ(sweep->marks.size(), 2 * std::size(zones));
    for (std::size_t k = 0; k < std::size(zones); ++k) {
        const Zone& z = zones[k];
        const Sweep::Mark& in = sweep->marks[2 * k];
        const Sweep::Mark& out = sweep->marks[2 * k + 1];
        EXPECT_EQ(in.what, std::string("enter:") + z.name);
        EXPECT_EQ(out.what, std::string("exit:") + z.name);
        // Entered on the first step within reach; left once beyond it.
        EXPECT_GE(in.x, z.x - z.reach - 1e-3f) << z.name;
        EXPECT_LT(in.x, z.x - z.reach + kStep) << z.name;
        EXPECT_GT(out.x, z.x + z.reach - 1e-3f) << z.name;
        EXPECT_LT(out.x, z.x + z.reach + z.lag + kStep) << z.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Probes, BroadphaseTest,
                         ::testing::Values(ProbeCase{"Moved", ProbeKind::Moved}, ProbeCase{"KinematicTrigger", ProbeKind::KinematicTrigger},
                                           ProbeCase{"KinematicSolid", ProbeKind::KinematicSolid}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

} // namespace broadphase_test
