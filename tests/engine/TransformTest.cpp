// The hierarchy and the transform: world pose from the parents, LookAt,
// Translate and Rotate, and reparenting.
#include <gtest/gtest.h>

#include <cmath>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace enginetest {
namespace transform_test {

using engine::GameObject;
using engine::Space;

// Builds small parent and child trees through the engine's own setters, then reads world
// positions, axes and rotations back and compares them with values worked out by hand or from the
// locals alone. Most checks go through Near, which allows kTol of distance between two vectors.
// The table-driven tests make fresh objects for each case under one fixture, so objects of the
// same name pile up and the tests hold on to pointers instead of looking names up. Poses are read
// straight after a change, with no frame in between; the activity test is the one that runs a
// frame.
constexpr float kTol = 1e-4f;

// Positive angles turn +Z towards +X: Yaw(90) takes (0, 0, 1) to (1, 0, 0) and (1, 0, 0) to (0, 0,
// -1). The expected vectors in the tables below rest on this direction.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    // The bound is on the length of the difference, so the errors of all three axes share it. A
    // NaN in either vector makes the comparison false and ends in the failure below.
    if (glm::length(actual - expected) <= kTol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Both suites use the fixture unchanged, and the two names just group the tests in the report.
// gtest tells suites apart by name without the namespace, so another class of the same name used
// as a fixture in the same program would make the tests fail.
class Transform : public EngineFixture {};
class Hierarchy : public EngineFixture {};

// The parent's scale, then its rotation, then its position apply to the child's local position. In
// the scaled case (0, 0, 2) doubles to (0, 0, 4), a yaw of 90 makes it (4, 0, 0), and adding (10,
// 0, 5) gives (14, 0, 5).
TEST_F(Transform, ChildWorldPoseFollowsMovedRotatedScaledParent) {
    struct Case {
        const char* what;
        glm::vec3 parentPos;
        float parentYaw;
        float parentScale;
        glm::vec3 childLocal;
        glm::vec3 world;
    };
    const Case cases[] = {
        {"moved", {10, 0, 5}, 0, 1, {0, 0, 2}, {10, 0, 7}},
        {"moved and turned", {10, 0, 5}, 90, 1, {0, 0, 2}, {12, 0, 5}},
        {"turned the other way", {0, 1, 0}, -90, 1, {1, 0, 0}, {0, 1, 1}},
        {"scaled", {10, 0, 5}, 90, 2, {0, 0, 2}, {14, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        parent->SetLocalPosition(c.parentPos);
        parent->SetLocalRotation(Yaw(c.parentYaw));
        parent->SetLocalScale(glm::vec3(c.parentScale));
        GameObject* child = GameObject::Create("Child", parent);
        child->SetLocalPosition(c.childLocal);
        // The child has a turn of its own, so its forward axis shows both yaws. They are about the
        // same axis and simply add up.
        child->SetLocalRotation(Yaw(90));

        EXPECT_TRUE(Near(child->position(), c.world));
        EXPECT_TRUE(Near(child->forward(), Yaw(c.parentYaw + 90) * glm::vec3(0, 0, 1)));

        // Setting the world position finds the local one that gives it.
        child->SetPosition({3, 4, 5});
        EXPECT_TRUE(Near(child->position(), {3, 4, 5}));
        // Pushes the stored local position through the parent's matrix by hand, with w = 1 so that
        // the parent's translation counts. In the scaled case the local one is (0, 2, -3.5):
        // doubled and turned it is (-7, 4, 0), and (10, 0, 5) on top gives (3, 4, 5).
        EXPECT_TRUE(Near(glm::vec3(parent->localToWorld() * glm::vec4(child->localPosition(), 1)), {3, 4, 5}));
    }
}

// The world pose from the locals alone, the long way.
glm::mat4 WorldOf(const GameObject* o) {
    // Starts with the object's own matrix and multiplies each parent's on the left while walking
    // up, so the root's is applied last. The walk ends at a null parent and relies on the
    // hierarchy having no cycle.
    glm::mat4 m(1.0f);
    for (; o; o = o->parent())
        m = glm::translate(glm::mat4(1.0f), o->localPosition()) * glm::mat4_cast(o->localRotation()) *
            glm::scale(glm::mat4(1.0f), o->localScale()) * m;
    return m;
}

// Each case changes something above the leaf and then asks whether the leaf's world pose still
// agrees with the locals as they now are. It does not check that the locals themselves are the
// right ones for the move; the LookAt, Translate and SetParent tests below do that.
TEST_F(Transform, AChildFollowsEveryKindOfMoveAboveItAfterItWasRead) {
    struct Case {
        const char* what;
        std::function<void(GameObject& root, GameObject& middle, GameObject& elsewhere)> move;
    };
    // Each move gets all three objects and leaves those it does not need unnamed. The root moves
    // have to pass through middle to reach the leaf, two levels down.
    const Case cases[] = {
        {"root local position", [](GameObject& r, GameObject&, GameObject&) { r.SetLocalPosition({4, 0, 1}); }},
        {"root local rotation", [](GameObject& r, GameObject&, GameObject&) { r.SetLocalRotation(Yaw(70)); }},
        {"root local scale", [](GameObject& r, GameObject&, GameObject&) { r.SetLocalScale({2, 1, 3}); }},
        {"root world position", [](GameObject& r, GameObject&, GameObject&) { r.SetPosition({-3, 2, 0}); }},
        {"middle world position", [](GameObject&, GameObject& m, GameObject&) { m.SetPosition({-3, 2, 0}); }},
        {"middle world rotation", [](GameObject&, GameObject& m, GameObject&) { m.SetRotation(Yaw(-40)); }},
        {"root look-at", [](GameObject& r, GameObject&, GameObject&) { r.LookAt(glm::vec3(5, 1, -5)); }},
        {"middle look-at", [](GameObject&, GameObject& m, GameObject&) { m.LookAt(glm::vec3(5, 1, -5)); }},
        {"root translate", [](GameObject& r, GameObject&, GameObject&) { r.Translate({0, 0, 2}); }},
        {"middle translate", [](GameObject&, GameObject& m, GameObject&) { m.Translate({1, 0, 2}); }},
        {"root rotate", [](GameObject& r, GameObject&, GameObject&) { r.Rotate({0, 30, 0}); }},
        {"middle rotate in world space", [](GameObject&, GameObject& m, GameObject&) { m.Rotate({10, 0, 0}, Space::World); }},
        {"middle to another parent", [](GameObject&, GameObject& m, GameObject& e) { m.SetParent(&e, false); }},
        {"middle to another parent, keeping its pose", [](GameObject&, GameObject& m, GameObject& e) { m.SetParent(&e); }},
        {"middle to the top", [](GameObject&, GameObject& m, GameObject&) { m.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = GameObject::Create("Root");
        root->SetLocalPosition({1, 0, 0});
        root->SetLocalRotation(Yaw(30));
        GameObject* middle = GameObject::Create("Middle", root);
        middle->SetLocalPosition({0, 1, 2});
        // Middle is scaled evenly, and in the case that scales the root unevenly it has no
        // rotation, so no skew arises and the leaf's forward axis has the same direction through
        // the matrices as through the rotations alone.
        middle->SetLocalScale({1.5f, 1.5f, 1.5f});
        GameObject* leaf = GameObject::Create("Leaf", middle);
        leaf->SetLocalPosition({0, 0, 1});
        // A second tree with another position and turn, so that a leaf still following its old
        // parent would end up visibly elsewhere.
        GameObject* elsewhere = GameObject::Create("Elsewhere");
        elsewhere->SetLocalPosition({0, 5, 0});
        elsewhere->SetLocalRotation(Yaw(-90));
        // Read first, so that whatever the engine keeps from it is there to go stale.
        (void)leaf->position();
        (void)elsewhere->localToWorld();
        c.move(*root, *middle, *elsewhere);
        // Column 3 of the matrix is the translation, which is the world position of the leaf's
        // origin.
        EXPECT_TRUE(Near(leaf->position(), glm::vec3(WorldOf(leaf)[3])));
        // With w = 0 the translation drops out and a direction remains. The scales above the leaf
        // stretch it, so it is divided by its length before the comparison.
        EXPECT_TRUE(Near(leaf->forward(), glm::vec3(WorldOf(leaf) * glm::vec4(0, 0, 1, 0)) /
                                               glm::length(glm::vec3(WorldOf(leaf) * glm::vec4(0, 0, 1, 0)))));
    }
}

// Checks the direction for each target, and the roll as well where the world up axis can settle
// it.
TEST_F(Transform, LookAtPointsForwardAtTheTarget) {
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 target;
        glm::vec3 worldUp;
    };
    const glm::vec3 yUp(0, 1, 0);
    // Targets right along the up axis are the hard ones: the cross product of forward and up is
    // then zero and gives no right axis. The last two cases bring this about with an up axis other
    // than Y. Targets behind need a half turn or nearly one.
    std::vector<Case> cases = {
        {"ahead", {0, 0, 0}, {0, 0, 5}, yUp},
        {"to the right", {0, 0, 0}, {3, 0, 0}, yUp},
        {"behind", {1, 1, 1}, {1, 1, -4}, yUp},
        {"a hair off behind", {0, 0, 0}, {1e-3f, 0, -5}, yUp},
        {"behind and to the left", {0, 0, 0}, {-0.2f, 0.1f, -5}, yUp},
        {"up and to the side", {0, 0, 0}, {-1, 2, -3}, yUp},
        {"steep, not straight up", {0, 0, 0}, {0.1f, 5, 0.05f}, yUp},
        {"straight up", {0, 0, 0}, {0, 10, 0}, yUp},
        {"straight down", {2, 5, 2}, {2, -5, 2}, yUp},
        {"along a given up", {0, 0, 0}, {7, 0, 0}, {1, 0, 0}},
        {"against a given up", {0, 0, 0}, {0, 0, -2}, {0, 0, 1}},
    };
    // And every way round, level and tilted.
    for (int yaw = 0; yaw < 360; yaw += 15)
        for (int pitch = -75; pitch <= 75; pitch += 25) {
            // The sweep has 24 yaws and 7 pitches, 168 targets at 4 units from (1, 2, 3). Yaw 0 at
            // pitch 0 looks along +Z and yaw 90 along +X. Pitch stops at 75 degrees, whose sine of
            // about 0.966 stays below the 0.99 limit further down, so the roll is checked for all
            // of them.
            const float y = glm::radians(static_cast<float>(yaw));
            const float p = glm::radians(static_cast<float>(pitch));
            cases.push_back({"swept", {1, 2, 3}, glm::vec3(1, 2, 3) + 4.0f * glm::vec3(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)), yUp});
        }
    for (const Case& c : cases) {
        // The inner brackets join the text to a std::string first, since two char pointers cannot
        // be added. The direction is part of the trace because all swept cases share one name.
        SCOPED_TRACE(c.what + (" towards " + glm::to_string(c.target - c.from)));
        GameObject* o = GameObject::Create("Looker");
        o->SetPosition(c.from);
        o->LookAt(c.target, c.worldUp);
        const glm::vec3 want = glm::normalize(c.target - c.from);
        EXPECT_TRUE(Near(o->forward(), want));
        // A rotation that is not of unit length would also scale what it turns.
        EXPECT_NEAR(glm::length(o->rotation()), 1.0f, kTol);
        // Within about 8 degrees of the up axis the roll is left open. The steep case falls there,
        // with a dot product of about 0.9998.
        if (std::abs(glm::dot(want, c.worldUp)) < 0.99f) {
            // Not looking along the up axis: no roll, the right axis stays level.
            EXPECT_NEAR(glm::dot(o->right(), c.worldUp), 0.0f, kTol);
            // A level right axis would also fit an object hanging upside down; this rules that
            // out.
            EXPECT_GT(glm::dot(o->up(), c.worldUp), 0.0f);
        }
    }
}

// LookAt works towards a world direction, while the child's rotation is stored relative to a
// parent turned by 135 degrees. Leaving the parent's turn in would swing the forward axis by that
// much.
TEST_F(Transform, LookAtUnderATurnedParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetLocalPosition({5, 0, 0});
    parent->SetLocalRotation(Yaw(135));
    GameObject* child = GameObject::Create("Child", parent);
    child->SetLocalPosition({0, 0, 1});
    GameObject* target = GameObject::Create("Target");
    target->SetPosition({-3, 2, 8});

    child->LookAt(*target);
    EXPECT_TRUE(Near(child->forward(), glm::normalize(target->position() - child->position())));
}

// Translate is checked by the world displacement it causes. Under a parent at 90 with an own yaw
// of 90 the object faces 180, so a step along its own +Z goes to world -Z, while a world step
// ignores both turns.
TEST_F(Transform, TranslateAndRotateInSelfOrWorldSpace) {
    struct Case {
        const char* what;
        float parentYaw;
        float ownYaw;
        Space space;
        glm::vec3 delta;
        glm::vec3 worldMove;
    };
    const Case cases[] = {
        {"own axes, turned", 0, 90, Space::Self, {0, 0, 1}, {1, 0, 0}},
        {"own axes under a turned parent", 90, 90, Space::Self, {0, 0, 1}, {0, 0, -1}},
        {"own right axis", 0, 90, Space::Self, {1, 0, 0}, {0, 0, -1}},
        {"world axes", 90, 90, Space::World, {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        parent->SetLocalRotation(Yaw(c.parentYaw));
        parent->SetLocalPosition({2, 0, 2});
        GameObject* o = GameObject::Create("Mover", parent);
        o->SetLocalRotation(Yaw(c.ownYaw));
        // Taking the difference drops the parent's offset of (2, 0, 2) from the comparison.
        const glm::vec3 before = o->position();
        o->Translate(c.delta, c.space);
        EXPECT_TRUE(Near(o->position() - before, c.worldMove));
    }

    // Rotate in own space turns about the own axes; in world space about the world's.
    GameObject* o = GameObject::Create("Spinner");
    o->SetEulerAngles({0, 90, 0});
    o->Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (world -Z)
    EXPECT_TRUE(Near(o->forward(), {0, -1, 0}));
    GameObject* w = GameObject::Create("WorldSpinner");
    w->SetEulerAngles({0, 90, 0});
    w->Rotate({90, 0, 0}, Space::World);  // about world +X, which is its forward
    EXPECT_TRUE(Near(w->forward(), {1, 0, 0}));
    // The forward axis is the axis of this turn and would look the same had nothing happened. Up
    // shows the turn: 90 degrees about +X take +Y to +Z.
    EXPECT_TRUE(Near(w->up(), {0, 0, 1}));
}

// Angles come back as an equivalent turn, not always the number that was set: -10 is listed as
// 350.
TEST_F(Transform, EulerAnglesReadBackInDegrees) {
    struct Case {
        glm::vec3 set;
        glm::vec3 read;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}},     {{30, 45, 0}, {30, 45, 0}},   {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},   {{0, 0, 180}, {0, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.set.x << " " << c.set.y << " " << c.set.z);
        GameObject* o = GameObject::Create("O");
        o->SetEulerAngles(c.set);
        const glm::vec3 got = o->eulerAngles();
        // Both sides are folded into one turn first, so -10 and 350 count as the same angle.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::fmod(got[k] + 360.0f, 360.0f), std::fmod(c.read[k], 360.0f), 1e-3f);
    }
}

// By default the local pose is recomputed so that the object stays where it is in the world;
// passing false keeps the local pose and lets the object jump.
TEST_F(Hierarchy, SetParentKeepsTheWorldPoseUnlessAskedNot) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetLocalPosition({4, 0, -2});
    parent->SetLocalRotation(Yaw(90));
    GameObject* o = GameObject::Create("O");
    o->SetPosition({1, 2, 3});
    o->SetRotation(Yaw(30));

    o->SetParent(parent);
    EXPECT_EQ(o->parent(), parent);
    EXPECT_TRUE(Near(o->position(), {1, 2, 3}));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(o->rotation(), Yaw(30))), 1.0f, kTol);
    // The world pose can only have stayed if the local one changed, because the parent is moved
    // and turned.
    EXPECT_FALSE(Near(o->localPosition(), {1, 2, 3}));

    o->SetParent(nullptr);
    EXPECT_TRUE(Near(o->position(), {1, 2, 3}));

    // Without a parent the local position is the world one, (1, 2, 3).
    const glm::vec3 local = o->localPosition();
    o->SetParent(parent, false);
    EXPECT_TRUE(Near(o->localPosition(), local));
    // Yaw(90) turns the local (1, 2, 3) into (3, 2, -1), and the parent's (4, 0, -2) brings it to
    // (7, 2, -3).
    EXPECT_TRUE(Near(o->position(), parent->position() + Yaw(90) * local));
}

TEST_F(Hierarchy, SetParentRefusesCyclesAndFollowsTheParentsActivity) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    // This would close a loop, and a walk up the parents, such as the one in WorldOf, would never
    // reach a null. The call is refused and the root stays at the top.
    root->SetParent(grandchild);
    EXPECT_EQ(root->parent(), nullptr);
    // The shortest cycle, an object under itself.
    root->SetParent(root);
    EXPECT_EQ(root->parent(), nullptr);

    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("O");
    AddProbe(o, "o");
    Frames(1);
    // The object's own active flag is not touched here; it goes inactive because an object above
    // it is. Its probe hears of it during the SetParent call, with no frame in between.
    o->SetParent(hidden);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(trace.back(), "o.OnDisable");
    // Root is still active and at the top, as both calls above were refused, so moving there
    // switches the object on again.
    o->SetParent(root);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(trace.back(), "o.OnEnable");
}

TEST_F(Hierarchy, ChildrenByPositionAndName) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject* c = GameObject::Create("C", root);
    EXPECT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->GetChild(1), b);
    // Three children have the indices 0 to 2; one past the end gives null.
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(c->siblingIndex(), 2u);
    EXPECT_EQ(root->FindChild("C"), c);
    EXPECT_EQ(root->FindChild("Nope"), nullptr);

    // Moving B away closes the gap it leaves: A and C keep their order and C goes from index 2 to
    // 1.
    b->SetParent(a);
    EXPECT_EQ(root->children(), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(c->siblingIndex(), 1u);
    EXPECT_EQ(a->FindChild("B"), b);
    EXPECT_EQ(root->FindChild("B"), nullptr) << "direct children only";
}

TEST_F(Hierarchy, ComponentInChildrenDepthFirstAmongActiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root);
    // The probe's own object stays active, but the one above it is switched off next. Hidden is
    // the first child of the root, so a search that includes inactive objects comes to this probe
    // before the one under Shown.
    Probe* inHidden = AddProbe(GameObject::Create("Deep", hidden), "deep");
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("Shown", root);
    Probe* inShown = AddProbe(GameObject::Create("Leaf", shown), "leaf");

    EXPECT_EQ(root->GetComponentInChildren<Probe>(), inShown);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), inHidden) << "depth first, in child order";
    Probe* own = AddProbe(root, "own");
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), own) << "its own first";
    // Starting from the inactive object itself changes nothing: the probe below it is still passed
    // over.
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
    // GetComponents looks at the object alone; the probe sits on its child Leaf.
    EXPECT_EQ(shown->GetComponents<Probe>().size(), 0u);
    EXPECT_EQ(root->GetComponents<Probe>(), (std::vector<Probe*>{own}));
}

} // namespace
} // namespace enginetest
