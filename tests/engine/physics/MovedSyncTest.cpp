// Every way an object's pose can change reaches its collider by the next
// step: the sync-in reads only what moved, so a move it is not told of would
// leave the body behind.
#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace moved_sync_test {

using engine::GameObject;

constexpr float kDt = 1.0f / 60.0f;

class OverlapCounter : public engine::Behaviour {
    ENGINE_COMPONENT(OverlapCounter)
public:
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
};

// A small trigger ball that tells whether it overlaps anything.
OverlapCounter* MakeProbe(const char* name, glm::vec3 at) {
    GameObject* probe = GameObject::Create(name);
    probe->SetPosition(at);
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.radius = 0.05f;
    def.isTrigger = true;
    probe->AddComponent<engine::SphereCollider>(def);
    return probe->AddComponent<OverlapCounter>();
}

// A long thin box under a parent under a grandparent, all at the origin; its
// tip (local x = 1.8) shows where the body is and how it is turned and scaled.
struct Scene {
    engine::Engine* engine = nullptr;
    GameObject* grandparent = nullptr;
    GameObject* parent = nullptr;
    GameObject* subject = nullptr;  // a root unless the case puts it under `parent`
    GameObject* elsewhere = nullptr;  // a root at (0, 0, 5)
};

struct MoveCase {
    const char* name;
    bool parented;                        // the subject starts under `parent`
    std::function<void(Scene&)> move;     // after the scene has been stepped
    glm::vec3 tip;                        // where the tip is afterwards, world
    bool leavesTheOldTip;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const glm::quat kQuarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // local x to world -z

class MovedSyncTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovedSyncTest, TheBodyIsWhereTheObjectIsAfterTheNextStep) {
    const MoveCase& c = GetParam();
    engine::Engine engine;
    Scene scene{&engine};
    scene.grandparent = GameObject::Create("Grandparent");
    scene.parent = GameObject::Create("Parent", scene.grandparent);
    scene.subject = GameObject::Create("Subject", c.parented ? scene.parent : nullptr);
    scene.elsewhere = GameObject::Create("Elsewhere");
    scene.elsewhere->SetPosition({0, 0, 5});
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = {4.0f, 0.2f, 0.2f};
    scene.subject->AddComponent<engine::BoxCollider>(def);
    OverlapCounter* oldTip = MakeProbe("OldTip", {1.8f, 0, 0});
    engine.RunFrames(3, kDt);  // settled: nothing is waiting to be synced
    ASSERT_EQ(oldTip->enters, 1);

    c.move(scene);
    OverlapCounter* newTip = MakeProbe("NewTip", c.tip);
    engine.RunFrames(1, kDt);
    EXPECT_EQ(newTip->enters, 1) << "the body did not follow to the new tip";
    EXPECT_EQ(oldTip->exits, c.leavesTheOldTip ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, MovedSyncTest,
    ::testing::Values(
        MoveCase{"RootSetPosition", false, [](Scene& s) { s.subject->SetPosition({0, 0, 5}); }, {1.8f, 0, 5}, true},
        MoveCase{"RootSetLocalPosition", false, [](Scene& s) { s.subject->SetLocalPosition({0, 0, 5}); }, {1.8f, 0, 5}, true},
        MoveCase{"RootTranslate", false, [](Scene& s) { s.subject->Translate({0, 0, 5}); }, {1.8f, 0, 5}, true},
        MoveCase{"RootSetRotation", false, [](Scene& s) { s.subject->SetRotation(kQuarterTurn); }, {0, 0, -1.8f}, true},
        MoveCase{"RootRotate", false, [](Scene& s) { s.subject->Rotate({0, 90, 0}); }, {0, 0, -1.8f}, true},
        MoveCase{"RootSetEulerAngles", false, [](Scene& s) { s.subject->SetEulerAngles({0, 90, 0}); }, {0, 0, -1.8f}, true},
        MoveCase{"RootLookAt", false, [](Scene& s) { s.subject->LookAt(glm::vec3(-10, 0, 0)); }, {0, 0, 1.8f}, true},
        MoveCase{"RootSetLocalScale", false, [](Scene& s) { s.subject->SetLocalScale({2, 1, 1}); }, {3.8f, 0, 0}, false},
        MoveCase{"RootMovesAgainAfterAStep", false,
                 [](Scene& s) {
                     s.subject->SetPosition({0, 0, 2});
                     s.engine->RunFrames(1, kDt);
                     s.subject->SetPosition({0, 0, 5});
                 },
                 {1.8f, 0, 5}, true},
        MoveCase{"ChildSetLocalPosition", true, [](Scene& s) { s.subject->SetLocalPosition({0, 0, 5}); }, {1.8f, 0, 5}, true},
        MoveCase{"ChildSetPosition", true, [](Scene& s) { s.subject->SetPosition({0, 0, 5}); }, {1.8f, 0, 5}, true},
        MoveCase{"ChildLookAt", true, [](Scene& s) { s.subject->LookAt(glm::vec3(-10, 0, 0)); }, {0, 0, 1.8f}, true},
        MoveCase{"ParentMoves", true, [](Scene& s) { s.parent->SetPosition({0, 0, 5}); }, {1.8f, 0, 5}, true},
        MoveCase{"ParentTurns", true, [](Scene& s) { s.parent->SetRotation(kQuarterTurn); }, {0, 0, -1.8f}, true},
        MoveCase{"ParentScales", true, [](Scene& s) { s.parent->SetLocalScale({2, 1, 1}); }, {3.8f, 0, 0}, false},
        MoveCase{"GrandparentMoves", true, [](Scene& s) { s.grandparent->Translate({0, 0, 5}); }, {1.8f, 0, 5}, true},
        MoveCase{"GrandparentMovesAgainAfterAStep", true,
                 [](Scene& s) {
                     s.grandparent->SetPosition({0, 0, 2});
                     s.engine->RunFrames(1, kDt);
                     s.grandparent->SetPosition({0, 0, 5});
                 },
                 {1.8f, 0, 5}, true},
        MoveCase{"ReparentedKeepingItsLocalPose", false, [](Scene& s) { s.subject->SetParent(s.elsewhere, false); },
                 {1.8f, 0, 5}, true},
        MoveCase{"ReparentedThenTheNewParentMoves", false,
                 [](Scene& s) {
                     s.subject->SetParent(s.elsewhere);
                     s.engine->RunFrames(1, kDt);
                     s.elsewhere->SetPosition({0, 0, 10});
                 },
                 {1.8f, 0, 5}, true},
        MoveCase{"MovedWhileInactive", false,
                 [](Scene& s) {
                     s.subject->SetActive(false);
                     s.engine->RunFrames(1, kDt);
                     s.subject->SetPosition({0, 0, 5});
                     s.subject->SetActive(true);
                 },
                 {1.8f, 0, 5}, true},
        MoveCase{"MovedWithItsColliderDisabled", false,
                 [](Scene& s) {
                     auto* box = s.subject->GetComponent<engine::BoxCollider>();
                     box->SetEnabled(false);
                     s.engine->RunFrames(1, kDt);
                     s.subject->SetPosition({0, 0, 5});
                     box->SetEnabled(true);
                 },
                 {1.8f, 0, 5}, true},
        MoveCase{"MovedAfterASecondColliderJoins", false,
                 [](Scene& s) {
                     s.subject->SetPosition({0, 0, 2});  // queued before the second collider comes
                     s.subject->AddComponent<engine::SphereCollider>();  // radius 0.5, above the thin box
                     s.subject->SetPosition({0, 0, 5});
                 },
                 {0, 0.4f, 5}, true},
        MoveCase{"KinematicBodyMoved", false,
                 [](Scene& s) {
                     engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
                     def.isKinematic = true;
                     s.subject->AddComponent<engine::Rigidbody>(def);
                     s.engine->RunFrames(1, kDt);
                     s.subject->SetPosition({0, 0, 5});
                 },
                 {1.8f, 0, 5}, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A kinematic body's velocity is its last step's move; a step without a
// move brings it back to rest, though nothing told physics of that step.
TEST(MovedSync, AKinematicBodyComesToRestTheStepAfterItsLastMove) {
    engine::Engine engine;
    GameObject* walker = GameObject::Create("Walker");
    walker->AddComponent<engine::SphereCollider>();
    engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
    def.isKinematic = true;
    auto* body = walker->AddComponent<engine::Rigidbody>(def);
    engine.RunFrames(2, kDt);
    walker->Translate({0, 0, 1.0f});
    engine.RunFrames(1, kDt);
    EXPECT_NEAR(body->velocity().z, 60.0f, 1e-2f);
    engine.RunFrames(1, kDt);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

} // namespace moved_sync_test
