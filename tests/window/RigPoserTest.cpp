// Catalog models drawn part by part and posed by what their object does: the
// stride follows the ground covered, an attack opens the jaw, an animal
// carrying a prey chomps while the prey dangles, a chooser swaps the model.
#include "window/core/RigPoser.h"

#include <algorithm>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "RigFixture.h"
#include "engine/Animator.h"
#include "window/core/SceneCollector.h"
#include "window/core/UiLayout.h"

namespace rig_poser_test {

using render::DrawItem;
using render::PartRole;

// The instance keeps its transform as three rows, while glm's constructor takes columns, so the
// matrix is built sideways and then transposed. Afterwards column 3 holds the position and columns
// 0 to 2 the part's own axes.
glm::mat4 MatrixOf(const DrawItem& item) {
    const render::Instance& i = item.instance;
    return glm::transpose(glm::mat4(i.row0, i.row1, i.row2, glm::vec4(0, 0, 0, 1)));
}
// Column k of the transform is where the part's local axis k points in the world: 1 is its up, 2
// its forward. Normalising takes the scale out, so a walker at scale 2 is measured like one at
// scale 1.
glm::vec3 Axis(const DrawItem& item, int k) { return glm::normalize(glm::vec3(MatrixOf(item)[k])); }
// Unsigned, from 0 to pi. Rounding can push the dot product of two unit vectors just past 1, where
// acos gives NaN, hence the clamp. The float just below 1 already gives about 0.00035, so a check
// for less than 1e-4 passes only when the dot product comes out as 1.
float Angle(glm::vec3 a, glm::vec3 b) { return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)); }

// An object that walks or runs by its animator's bools and attacks by a trigger.
engine::Animator* Gaits(engine::GameObject* o) {
    auto* animator = o->AddComponent<engine::Animator>();
    // One name serves for both the bool parameter and the state, so a test picks a gait with a
    // single SetBool.
    for (const char* gait : {"idle", "walk", "run"}) {
        animator->AddParameter(gait, engine::Animator::ParamType::Bool);
        animator->AddState(gait, 1.0f);
    }
    // No state here belongs to the trigger, so what the attack test sees comes from the trigger
    // being noticed, not from a change of state.
    animator->AddParameter("IsAttack", engine::Animator::ParamType::Trigger);
    for (const char* gait : {"idle", "walk", "run"}) animator->AddTransition("", gait, gait, true);
    return animator;
}

// The collector lives as long as the test, so what it remembers of each object, such as strides
// covered and a lunge under way, carries over from one Collect to the next. Tests therefore play
// frames in order, with time going forward.
class Rig : public rendertest::SceneFixture {
protected:
    // The library already holds the catalog's address when this body runs; the models have to be
    // in the catalog before a test first collects.
    Rig() { rig_fixture::AddFixtures(m_catalog); }
    render::SceneItems Collect(double time) {
        render::SceneItems items;
        m_collector.Collect(render::SceneRoots(), nullptr, time, m_meshes, items);
        return items;
    }
    // The item of `o`'s part of `role` (the first of them).
    static const DrawItem* Part(const render::SceneItems& items, const engine::GameObject* o, PartRole role) {
        // The model is tested before the part number is used as an index, so items drawn without a
        // model are passed over.
        for (const DrawItem& item : items.items)
            if (item.object == o->id() && item.model && item.model->parts[static_cast<std::size_t>(item.part)].role == role)
                return &item;
        // Callers that use the result at once rely on the model having that role and on the object
        // being drawn part by part in that frame.
        return nullptr;
    }
    // The pointers lead into `items`, so they hold only while that object lives and its list is
    // unchanged.
    static std::vector<const DrawItem*> ItemsOf(const render::SceneItems& items, const engine::GameObject* o) {
        std::vector<const DrawItem*> out;
        for (const DrawItem& item : items.items)
            if (item.object == o->id()) out.push_back(&item);
        return out;
    }
    render::ModelCatalog m_catalog;
    // Takes the address of the catalog, which is therefore declared first: it is built before the
    // library and destroyed after it.
    render::MeshLibrary m_meshes{&m_catalog};
    render::SceneCollector m_collector;
};

// Everything within 1000 units of the origin.
render::Frustum Everything() { return render::Frustum::FromMatrix(glm::orthoLH_NO(-1e3f, 1e3f, -1e3f, 1e3f, -1e3f, 1e3f)); }

TEST_F(Rig, AModelIsAnItemPerMovingPartAndABatchPerPartMesh) {
    engine::GameObject* a = Thing("A", nullptr, {10, 0, 0}, engine::Shape::Mesh, "Critter");
    a->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    Thing("B", nullptr, {-10, 0, 0}, engine::Shape::Mesh, "Critter");
    Thing("Box", nullptr, {0, 0, 5});
    const render::SceneItems items = Collect(0.0);

    const render::DrawnModel* model = m_meshes.FindModel("Critter");
    ASSERT_NE(model, nullptr);
    // The eye is merged into the head and the plate into a root mesh.
    ASSERT_EQ(model->parts.size(), rig_fixture::kCritterMeshes);
    const auto parts = ItemsOf(items, a);
    ASSERT_EQ(parts.size(), rig_fixture::kCritterMeshes);
    // A set drops repeats, so its size equals the number of items only if no two parts of A share
    // a mesh.
    std::set<int> meshes;
    for (const DrawItem* item : parts) meshes.insert(item->mesh);
    EXPECT_EQ(meshes.size(), rig_fixture::kCritterMeshes);
    const DrawItem* head = Part(items, a, PartRole::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(m_meshes.mesh(head->mesh).vertices.size(), 16u);  // head and eye, one mesh

    // At rest each part stands where the object puts it: A faces +x, so its
    // head (at z 0.8 in the model) is at x 10.8, give or take its look about.
    EXPECT_NEAR(head->centre.x, 10.8f, 0.05f);
    EXPECT_NEAR(head->centre.z, 0.0f, 0.1f);  // it looks about a little

    render::PassInstances pass;
    render::BuildPass(items.items, Everything(), render::PassKind::Opaque, m_meshes.size(), pass);
    ASSERT_EQ(pass.batches.size(), rig_fixture::kCritterMeshes + 1);  // the parts' meshes and the box
    // The set was filled from A alone, yet B is drawn from the same meshes, so each of them counts
    // two instances; the box's mesh is not in the set and counts one.
    for (const render::Batch& b : pass.batches)
        EXPECT_EQ(b.count, meshes.count(b.mesh) ? 2u : 1u) << "mesh " << b.mesh;
}

TEST_F(Rig, APropThatMovesOnlyAsAWholeIsOneDrawnItemUntilAPartMoves) {
    engine::GameObject* hut = Thing("Hut", nullptr, {0, 0, 0}, engine::Shape::Mesh, "Hut");
    engine::GameObject* van = Thing("Van", nullptr, {20, 0, 0}, engine::Shape::Mesh, "Van");
    // Nothing moves between the two frames, so the second shows both props after a frame at rest.
    Collect(0.0);
    const render::SceneItems still = Collect(0.1);
    const render::DrawnModel* hutModel = m_meshes.FindModel("Hut");
    ASSERT_NE(hutModel, nullptr);
    const auto hutItems = ItemsOf(still, hut);
    ASSERT_EQ(hutItems.size(), 1u) << "a standing hut is one mesh";
    // The merged mesh must have as many vertices as its parts together, so a part left out of it
    // would show in the sum.
    std::size_t vertices = 0;
    for (const render::ModelPart& part : hutModel->parts) vertices += m_meshes.mesh(part.mesh).vertices.size();
    EXPECT_EQ(m_meshes.mesh(hutItems[0]->mesh).vertices.size(), vertices) << "every part is in it";
    EXPECT_EQ(ItemsOf(still, van).size(), 1u) << "a parked van too";

    // Rolling, the van's wheels turn apart from its body: drawn part by part.
    van->SetLocalPosition({20, 0, 3});
    const render::SceneItems rolling = Collect(0.2);
    EXPECT_EQ(ItemsOf(rolling, van).size(), m_meshes.FindModel("Van")->parts.size());
}

// Cycles are distance over stride, and the stride grows with the scale: 3 units/s for two seconds
// is 6 units, which makes 6 cycles at scale 1 but 3 at scale 2.
TEST_F(Rig, TheStrideFollowsTheGroundCoveredAndStandingStillDoesNotSwing) {
    struct Case {
        float speed;  // units/s
        float scale;
        double cycles;  // after two seconds, of a 1-unit stride at scale 1
    };
    const Case cases[] = {{0.0f, 1.0f, 0.0}, {1.5f, 1.0f, 3.0}, {3.0f, 1.0f, 6.0}, {3.0f, 2.0f, 3.0}};
    std::vector<engine::GameObject*> walkers;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        engine::GameObject* o = Thing("Walker", nullptr, {5.0f * static_cast<float>(k), 0, 0}, engine::Shape::Mesh, "Critter");
        o->SetLocalScale(glm::vec3(cases[k].scale));
        // The walker with speed 0 gets the walk bool too, which shows that the legs follow the
        // distance covered and not the gait that is set.
        Gaits(o)->SetBool("walk", true);
        walkers.push_back(o);
    }
    std::vector<float> swing(std::size(cases), 0.0f);
    // Frame 0 sets the starting point and frame 120 falls on 2.0 s, so the steps between them
    // cover exactly two seconds. With one frame fewer the counts would fall short of the expected
    // cycles.
    for (int frame = 0; frame <= 120; ++frame) {
        const double time = frame / 60.0;
        for (std::size_t k = 0; k < std::size(cases); ++k)
            walkers[k]->SetLocalPosition({5.0f * static_cast<float>(k), 0, cases[k].speed * static_cast<float>(time)});
        const render::SceneItems items = Collect(time);
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const DrawItem* leg = Part(items, walkers[k], PartRole::FrontLeft);
            ASSERT_NE(leg, nullptr);
            // The largest tilt from upright over the whole run is kept, because a swinging leg
            // also passes through upright and a single frame could catch it there.
            swing[k] = std::max(swing[k], Angle(Axis(*leg, 1), glm::vec3(0, 1, 0)));
        }
    }
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        EXPECT_NEAR(m_collector.rigPoser().Cycles(walkers[k]->id()), c.cycles, 1e-3) << "speed " << c.speed << " scale " << c.scale;
        if (c.speed > 0.0f) {
            EXPECT_GT(swing[k], 0.2f) << "speed " << c.speed;
        } else {
            EXPECT_LT(swing[k], 1e-4f) << "a walker standing still keeps its legs still";
        }
    }
}

// Limbs of each plan move in their pattern: which legs swing together.
TEST_F(Rig, EachPlanSwingsItsLimbsInItsPattern) {
    struct Case {
        const char* model;
        bool frontPairTogether;  // both front limbs at the same angle
        bool leftSidesTogether;  // front left with hind left
        bool diagonalTogether;   // front left with hind right
    };
    // The bools are exact claims in both directions: a false one means that the two limbs must be
    // seen apart at some time in the walk.
    const Case cases[] = {
        {"Critter", false, false, true},  // quadruped: diagonal pairs
        {"Ape", true, false, false},      // knuckles: arms in a pair, legs in a pair
        {"Bunny", true, false, false},    // hopper: hind pair, then front pair
    };
    std::vector<engine::GameObject*> objects;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        engine::GameObject* o = Thing("Walker", nullptr, {5.0f * static_cast<float>(k), 0, 0}, engine::Shape::Mesh, cases[k].model);
        Gaits(o)->SetBool("walk", true);
        objects.push_back(o);
    }
    struct Seen {
        float frontPair = 0, leftSides = 0, diagonal = 0;  // largest difference of angle
    };
    std::vector<Seen> seen(std::size(cases));
    // A signed angle in the plane of forward and up. Angle() would give the same value for a leg
    // swung forward and one swung equally far back, and so take opposite legs for a pair.
    auto pitch = [](const DrawItem* d) { return std::atan2(Axis(*d, 1).z, Axis(*d, 1).y); };
    for (int frame = 0; frame <= 90; ++frame) {
        const double time = frame / 60.0;
        for (std::size_t k = 0; k < objects.size(); ++k)
            objects[k]->SetLocalPosition({5.0f * static_cast<float>(k), 0, 1.3f * static_cast<float>(time)});
        const render::SceneItems items = Collect(time);
        for (std::size_t k = 0; k < objects.size(); ++k) {
            const float fl = pitch(Part(items, objects[k], PartRole::FrontLeft));
            const float fr = pitch(Part(items, objects[k], PartRole::FrontRight));
            const float hl = pitch(Part(items, objects[k], PartRole::HindLeft));
            const float hr = pitch(Part(items, objects[k], PartRole::HindRight));
            // Limbs out of step can still cross at the same angle for a moment, so the largest
            // difference over all frames decides, not that of one frame.
            seen[k].frontPair = std::max(seen[k].frontPair, std::abs(fl - fr));
            seen[k].leftSides = std::max(seen[k].leftSides, std::abs(fl - hl));
            seen[k].diagonal = std::max(seen[k].diagonal, std::abs(fl - hr));
        }
    }
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        // Comparing bools checks both outcomes: a pair that moves together must stay within 1e-4
        // in every frame, and one that does not must exceed it at least once.
        EXPECT_EQ(seen[k].frontPair < 1e-4f, c.frontPairTogether) << c.model;
        EXPECT_EQ(seen[k].leftSides < 1e-4f, c.leftSidesTogether) << c.model;
        EXPECT_EQ(seen[k].diagonal < 1e-4f, c.diagonalTogether) << c.model;
    }
}

TEST_F(Rig, AnAttackOpensTheJawWideAndDipsTheHead) {
    engine::GameObject* o = Thing("Biter", nullptr, {0, 0, 0}, engine::Shape::Mesh, "Critter");
    engine::Animator* animator = Gaits(o);
    // Measured against the head rather than the world, so the dip of the head in a lunge does not
    // count as an open jaw.
    auto jawOpen = [&](const render::SceneItems& items) {
        return Angle(Axis(*Part(items, o, PartRole::Jaw), 2), Axis(*Part(items, o, PartRole::Head), 2));
    };
    // The forward axis has length 1, so this is the sine of the downward pitch: 0 for a level
    // head, positive with the nose down.
    auto headDown = [&](const render::SceneItems& items) { return -Axis(*Part(items, o, PartRole::Head), 2).y; };
    // Collected before the trigger is set, to have the pose at rest to compare with.
    const render::SceneItems rest = Collect(0.0);
    animator->SetTrigger("IsAttack");
    Collect(1.0);  // the frame the trigger is seen: the lunge starts
    // Lunge time counts from the call at 1.0, so this is its middle, and the next call, at one and
    // a half lengths, comes after its end.
    const render::SceneItems mid = Collect(1.0 + render::kLungeSeconds * 0.5);
    const render::SceneItems after = Collect(1.0 + render::kLungeSeconds * 1.5);
    EXPECT_LT(jawOpen(rest), 0.01f);
    // In radians, about 34 degrees.
    EXPECT_GT(jawOpen(mid), 0.6f);
    // Open means the jaw's tip goes down, below the head's line.
    EXPECT_LT(Axis(*Part(mid, o, PartRole::Jaw), 2).y, Axis(*Part(mid, o, PartRole::Head), 2).y);
    EXPECT_GT(headDown(mid), headDown(rest) + 0.2f);
    EXPECT_LT(jawOpen(after), 0.01f);
}

// An animal with a prey at its carry point (where the game puts what it eats)
// chomps; the prey dangles there, unlike a prey walking along beside it.
TEST_F(Rig, ACarriedPreyDanglesAndItsCarrierChomps) {
    struct Case {
        bool carrying;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        engine::GameObject* animal = Thing("Animal", nullptr, {0, 0, 0}, engine::Shape::Mesh, "Critter");
        Gaits(animal)->SetBool("walk", true);
        // A plain object without a look, found among the animal's children; it adds no drawn item
        // of its own.
        engine::GameObject* carry = engine::GameObject::Create("CarryPoint", animal);
        carry->SetLocalPosition({0, 1.8f, 2.0f});
        engine::GameObject* prey = Thing("Prey", c.carrying ? carry : nullptr, {4, 0, 0}, engine::Shape::Mesh, "Strider");
        engine::Animator* preyGaits = Gaits(prey);
        preyGaits->SetBool("walk", true);
        // Eaten: the game stops its animator.
        if (c.carrying) preyGaits->SetEnabled(false);

        // Angles here lie between 0 and pi, so a minimum that starts at 10 is replaced by the
        // first frame's value.
        float jawMin = 10.0f, jawMax = 0.0f, bodyTilt = 0.0f, legMin = 10.0f, legMax = -10.0f;
        for (int frame = 0; frame <= 90; ++frame) {
            // Both cases use the same collector. The first runs from 0 to 1.5 s and the second
            // from 10 to 11.5 s, so time does not jump back between them.
            const double time = 10.0 * static_cast<int>(c.carrying) + frame / 60.0;
            const float z = 2.0f * static_cast<float>(frame / 60.0);
            animal->SetLocalPosition({0, 0, z});
            // A carried prey is a child of the carry point and moves with the animal; only the
            // free one has to be walked along at the same pace.
            if (!c.carrying) prey->SetLocalPosition({4, 0, z});
            const render::SceneItems items = Collect(time);
            const float jaw = Angle(Axis(*Part(items, animal, PartRole::Jaw), 2), Axis(*Part(items, animal, PartRole::Head), 2));
            jawMin = std::min(jawMin, jaw);
            jawMax = std::max(jawMax, jaw);
            bodyTilt = std::max(bodyTilt, Angle(Axis(*Part(items, prey, PartRole::Body), 1), glm::vec3(0, 1, 0)));
            // Taken against the body, so the tilt of a hanging prey does not count as a swing of
            // its leg.
            const float leg = Angle(Axis(*Part(items, prey, PartRole::HindLeft), 1), Axis(*Part(items, prey, PartRole::Body), 1));
            legMin = std::min(legMin, leg);
            legMax = std::max(legMax, leg);
        }
        if (c.carrying) {
            // The range matters, not the maximum: a jaw merely held open would have a large angle
            // but no range.
            EXPECT_GT(jawMax - jawMin, 0.2f) << "the carrier chomps";
            EXPECT_GT(bodyTilt, 0.4f) << "the prey hangs tilted";
            // A minimum over all frames, so the leg may not come near the body's line even once,
            // whereas a walking leg passes through it.
            EXPECT_GT(legMin, 0.2f) << "its legs hang away from its body";
        } else {
            EXPECT_LT(jawMax, 0.01f) << "nothing in its mouth, no chomping";
            EXPECT_LT(bodyTilt, 0.15f) << "a walking prey stays upright";
            EXPECT_LT(legMin, 0.05f) << "its legs pass under its body as it walks";
        }
        engine::GameObject::DestroyImmediate(animal);
        engine::GameObject::DestroyImmediate(prey);
    }
}

TEST_F(Rig, TheChooserSwapsTheModelOfMeshLooksOnly) {
    std::vector<std::string> asked;
    // The chooser records each name it is asked about. An empty answer keeps the look's own model,
    // as the plain object shows below.
    m_collector.SetModelChooser([&](const engine::GameObject& o) {
        asked.push_back(o.name());
        return o.name() == "Counted" ? std::string("Critter") : std::string();
    });
    engine::GameObject* counted = Thing("Counted", nullptr, {0, 0, 0}, engine::Shape::Mesh, "dino");
    counted->GetComponent<engine::Look>()->color = {0.2f, 0.3f, 0.9f, 1.0f};
    engine::GameObject* plain = Thing("Plain", nullptr, {5, 0, 0}, engine::Shape::Mesh, "dino");
    // Named like the first object on purpose: if primitives were offered to the chooser, this cube
    // would turn into a Critter and the name would be recorded twice.
    engine::GameObject* box = Thing("Counted", nullptr, {9, 0, 0});
    const render::SceneItems items = Collect(0.0);

    const auto swapped = ItemsOf(items, counted);
    ASSERT_EQ(swapped.size(), rig_fixture::kCritterMeshes);
    for (const DrawItem* item : swapped) {
        ASSERT_NE(item->model, nullptr);
        EXPECT_EQ(item->model->name, "Critter");
    }
    const auto kept = ItemsOf(items, plain);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->mesh, m_meshes.Find(engine::Shape::Mesh, "dino"));
    const auto cube = ItemsOf(items, box);
    ASSERT_EQ(cube.size(), 1u);
    EXPECT_EQ(cube[0]->mesh, m_meshes.Find(engine::Shape::Cube, ""));
    // Exactly one also means that the mesh look itself is asked about once in a frame, not once
    // for each part drawn.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Counted"), 1) << "a primitive is never offered to the chooser";
}

} // namespace rig_poser_test
