// What the 3D view draws: every active Look with its world transform, colour
// and pose, grouped into one batch per mesh and culled per view.
#include "window/core/SceneCollector.h"
#include "window/core/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "engine/Animator.h"

namespace scene_collector_test {

using rendertest::SceneFixture;

// The last number of each row is the translation, so together they give the instance's position in
// the world.
glm::vec3 Origin(const render::Instance& i) { return {i.row0.w, i.row1.w, i.row2.w}; }

// The library has no catalog here. The collector stays the same for the whole test, so a lunge
// seen in one Collect goes on in the next. Tests find items by index, in the order in which their
// objects were made; objects without a Look take no place in the list.
class Collector : public SceneFixture {
protected:
    render::SceneItems Collect(const engine::GameObject* player = nullptr, double time = 0.0) {
        render::SceneItems items;
        m_collector.Collect(render::SceneRoots(), player, time, m_meshes, items);
        return items;
    }
    render::MeshLibrary m_meshes;
    render::SceneCollector m_collector;
};

// Everything within 1000 units of the origin.
render::Frustum Everything() { return render::Frustum::FromMatrix(glm::orthoLH_NO(-1e3f, 1e3f, -1e3f, 1e3f, -1e3f, 1e3f)); }

TEST_F(Collector, ChildrenFollowTheirParentsTransform) {
    engine::GameObject* parent = Thing("Parent", nullptr, {10, 0, 0});
    parent->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The child's offset of 1 along z is doubled by the scale and turned onto +x by the rotation,
    // so it ends at x 10 + 2 = 12.
    parent->SetLocalScale(glm::vec3(2.0f));
    engine::GameObject* child = Thing("Child", parent, {0, 0, 1});
    const auto items = Collect();
    ASSERT_EQ(items.items.size(), 2u);
    // The engine's own answer for where the child is.
    const glm::vec3 expected = child->position();
    EXPECT_NEAR(glm::distance(Origin(items.items[1].instance), expected), 0.0f, 1e-4f);
    // A number worked out by hand, so the test does not rest on the engine's answer alone.
    EXPECT_NEAR(expected.x, 12.0f, 1e-4f);
}

TEST_F(Collector, SkipsInactiveBranchesAndDisabledLooks) {
    Thing("Shown", nullptr, {0, 0, 0});
    engine::GameObject* hidden = Thing("Hidden", nullptr, {0, 0, 0});
    Thing("UnderHidden", hidden, {0, 0, 0});
    // The child's own active flag is left as it was; it has to vanish because its parent is off.
    hidden->SetActive(false);
    engine::GameObject* off = Thing("Off", nullptr, {0, 0, 0});
    off->GetComponent<engine::Look>()->SetEnabled(false);
    // Four looks exist: one is hidden itself, one through its parent and one is disabled, which
    // leaves "Shown".
    EXPECT_EQ(Collect().items.size(), 1u);
}

TEST_F(Collector, APlainWhiteLookShowsTheModelsOwnColourAndAnyOtherIsKept) {
    Thing("Dino", nullptr, {0, 0, 0}, engine::Shape::Mesh, "dino");
    engine::GameObject* red = Thing("Red", nullptr, {0, 0, 0}, engine::Shape::Mesh, "dino");
    red->GetComponent<engine::Look>()->color = {1, 0, 0, 1};
    const auto items = Collect();
    ASSERT_EQ(items.items.size(), 2u);
    // Only red, green and blue are compared here; the red look below must keep its alpha as well.
    EXPECT_EQ(glm::vec3(items.items[0].instance.colour), render::NaturalColour(render::Model::Dino));
    EXPECT_EQ(items.items[1].instance.colour, glm::vec4(1, 0, 0, 1));
}

TEST_F(Collector, WhatLiesFlatOnTheGroundCastsNoShadow) {
    struct Case {
        const char* name;
        glm::vec3 at, size;
        bool casts;
    };
    // The first three are centred at half their height, so they stand on y 0: the lawn reaches
    // from 0 to 0.2, the crate from 0 to 1. The sign is thinner than the lawn yet casts, so
    // thinness alone must not decide.
    const Case cases[] = {
        {"Road", {0, 0.02f, 0}, {40, 0.04f, 8}, false},
        {"Lawn", {0, 0.1f, 0}, {20, 0.2f, 20}, false},
        {"Crate", {0, 0.5f, 0}, {1, 1, 1}, true},
        {"Sign", {0, 3.0f, 0}, {2, 0.1f, 1}, true},  // thin, but up in the air
    };
    for (const Case& c : cases) Thing(c.name, nullptr, c.at)->SetLocalScale(c.size);
    const auto items = Collect();
    ASSERT_EQ(items.items.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(items.items[k].castShadow, cases[k].casts) << cases[k].name;
}

TEST_F(Collector, FindsThePlayerAndItsSize) {
    // The player object has no Look of its own; its size has to come from the body beneath it.
    engine::GameObject* animal = engine::GameObject::Create("Animal");
    animal->SetLocalPosition({5, 0, 5});
    animal->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Thing("Body", animal, {0, 0, 0}, engine::Shape::Mesh, "dino")->SetLocalScale(glm::vec3(4.0f));
    Thing("Tree", nullptr, {50, 0, 0}, engine::Shape::Mesh, "tree");
    const auto items = Collect(animal);
    ASSERT_TRUE(items.hasPlayer);
    EXPECT_NEAR(glm::distance(items.playerPosition, glm::vec3(5, 0, 5)), 0.0f, 1e-5f);
    EXPECT_NEAR(items.playerForward.x, 1.0f, 1e-5f);  // turned to face +x
    // The body is scaled by 4, and the height must come out near that; the tree belongs to the
    // scene's box only.
    EXPECT_NEAR(items.playerBounds.size().y, 4.0f, 0.5f);
    EXPECT_GT(items.bounds.max.x, 49.0f);  // the whole scene's box has the tree too
}

TEST_F(Collector, OneBatchPerMeshInMeshOrderWithItsInstancesTogether) {
    // Cubes and trees are made in turns, so they lie mixed in the item list and BuildPass has to
    // bring them together: 5 + 5 + 1 instances in three batches.
    for (int k = 0; k < 5; ++k) {
        Thing("Cube", nullptr, {float(k), 0, 0});
        Thing("Tree", nullptr, {float(k), 0, 5}, engine::Shape::Mesh, "tree");
    }
    Thing("Sphere", nullptr, {0, 0, 9}, engine::Shape::Sphere);
    const auto items = Collect();
    render::PassInstances pass;
    render::BuildPass(items.items, Everything(), render::PassKind::Opaque, m_meshes.size(), pass);
    ASSERT_EQ(pass.batches.size(), 3u);
    EXPECT_EQ(pass.instances.size(), 11u);
    std::uint32_t next = 0;
    for (const auto& b : pass.batches) {
        // Each batch must start where the one before it ended, without gap or overlap: batches of
        // 5, 5 and 1 would start at 0, 5 and 10.
        EXPECT_EQ(b.first, next);  // contiguous, in order
        next += b.count;
        for (std::uint32_t k = b.first; k < b.first + b.count; ++k) {
            // Every instance in a batch is of the batch's mesh: trees stand at z 5.
            const float z = Origin(pass.instances[k]).z;
            if (b.mesh == m_meshes.Find(engine::Shape::Mesh, "tree")) {
                EXPECT_EQ(z, 5.0f);
            }
            if (b.mesh == m_meshes.Find(engine::Shape::Cube, "")) {
                EXPECT_EQ(z, 0.0f);
            }
        }
    }
}

TEST_F(Collector, PassesCullOutsideTheViewAndSortTransparencyAndShadows) {
    Thing("Near", nullptr, {0, 0, 0});
    // Beyond the 1000 units that the test's frustum reaches.
    Thing("Far", nullptr, {5000, 0, 0});
    engine::GameObject* glass = Thing("Glass", nullptr, {1, 0, 0});
    glass->GetComponent<engine::Look>()->color = {1, 1, 1, 0.5f};
    engine::GameObject* noShadow = Thing("NoShadow", nullptr, {2, 0, 0});
    noShadow->GetComponent<engine::Look>()->castShadow = false;
    const auto items = Collect();
    // All four are still there, the distant one too: culling is done for each pass by BuildPass,
    // not while collecting.
    ASSERT_EQ(items.items.size(), 4u);
    render::PassInstances opaque, transparent, shadows;
    render::BuildPass(items.items, Everything(), render::PassKind::Opaque, m_meshes.size(), opaque);
    render::BuildPass(items.items, Everything(), render::PassKind::Transparent, m_meshes.size(), transparent);
    render::BuildPass(items.items, Everything(), render::PassKind::ShadowCasters, m_meshes.size(), shadows);
    EXPECT_EQ(opaque.instances.size(), 2u);       // near and no-shadow; far is culled
    EXPECT_EQ(transparent.instances.size(), 1u);
    // The glass is left out for its transparency, "NoShadow" by its flag and "Far" by the culling.
    EXPECT_EQ(shadows.instances.size(), 1u);      // only "Near" casts
    EXPECT_EQ(Origin(shadows.instances[0]), glm::vec3(0.0f));
}

TEST_F(Collector, AnAttackTriggerLungesTheAnimalForwardAndBack) {
    engine::GameObject* animal = engine::GameObject::Create("Animal");
    // The animator sits on the parent and the look on this child, so the lunge has to carry over
    // to what hangs below the animated object.
    Thing("Body", animal, {0, 0, 0});
    auto* animator = animal->AddComponent<engine::Animator>();
    animator->AddState("Idle");
    animator->AddParameter("IsAttack", engine::Animator::ParamType::Trigger);
    const float restZ = Origin(Collect(animal, 0.0).items[0].instance).z;
    animator->SetTrigger("IsAttack");
    // The result is dropped, but the call is needed: the lunge is timed from the frame that first
    // sees the trigger, and without it the next call would be that start instead of the middle.
    Collect(animal, 1.0);  // the frame the trigger is seen: the lunge starts
    const float midZ = Origin(Collect(animal, 1.0 + render::kLungeSeconds * 0.5).items[0].instance).z;
    const float afterZ = Origin(Collect(animal, 1.0 + render::kLungeSeconds * 1.5).items[0].instance).z;
    EXPECT_GT(midZ, restZ + 0.1f);  // forward is +z
    EXPECT_NEAR(afterZ, restZ, 1e-5f);
}

TEST_F(Collector, RunningBobsHigherThanWalking) {
    engine::GameObject* walker = engine::GameObject::Create("Walker");
    Thing("Body", walker, {0, 0, 0});
    // Neither animal has parameters or moves over the ground, so the name of its only state is
    // what sets the two apart.
    walker->AddComponent<engine::Animator>()->AddState("Walk");
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    runner->SetLocalPosition({10, 0, 0});
    Thing("Body", runner, {0, 0, 0});
    runner->AddComponent<engine::Animator>()->AddState("Run");
    float walkTop = 0.0f, runTop = 0.0f;
    // Nearly two seconds of frames, of which the highest point counts, since the two need not
    // reach their tops in the same frame.
    for (int k = 0; k < 120; ++k) {
        const auto items = Collect(nullptr, k / 60.0);
        walkTop = std::max(walkTop, Origin(items.items[0].instance).y);
        runTop = std::max(runTop, Origin(items.items[1].instance).y);
    }
    // Without this check the comparison below would also pass if walking did not bob at all.
    EXPECT_GT(walkTop, 0.0f);
    EXPECT_GT(runTop, walkTop);
}

} // namespace
