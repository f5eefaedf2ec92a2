// The prey and the catchers as rigs: each is in the catalog, stands on the
// ground at its game size, has a head with eyes and four limbs that swing from
// the right joints, and stays within what a phone draws many of.
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/Palette.h"

namespace people_models_test {

using render::BodyPlan;
using render::MeshData;
using render::MeshVertex;
using render::Paint;
using render::PartRole;
using render::RigModel;
using render::RigPart;

struct Case {
    const char* name;
    BodyPlan plan;
    float minHeight, maxHeight;  // y, from the ground
    float minLength, maxLength;  // z, nose (or net) to tail
    int maxTriangles;
};

// People about 1.8 tall (the catcher's net and the farmer's fork stick out),
// the farm animals at their colliders' sizes.
const Case kCases[] = {
    {"PersonA", BodyPlan::Biped, 1.65f, 1.95f, 0.25f, 0.7f, 1200},
    {"PersonB", BodyPlan::Biped, 1.65f, 1.95f, 0.25f, 0.7f, 1200},
    {"PersonC", BodyPlan::Biped, 1.65f, 1.95f, 0.25f, 0.75f, 1200},
    {"PersonD", BodyPlan::Biped, 1.65f, 1.95f, 0.25f, 0.75f, 1200},
    {"Catcher", BodyPlan::Biped, 1.65f, 2.1f, 1.5f, 3.0f, 1200},
    {"Farmer", BodyPlan::Biped, 1.65f, 2.3f, 0.25f, 0.9f, 1200},
    {"Sheep", BodyPlan::Quadruped, 1.15f, 1.45f, 1.35f, 1.7f, 1500},
    {"Rabbit", BodyPlan::Hopper, 0.6f, 0.8f, 0.4f, 0.75f, 1500},
    {"Cow", BodyPlan::Quadruped, 1.75f, 2.05f, 2.2f, 2.6f, 1500},
};

const char* const kPassersBy[] = {"PersonA", "PersonB", "PersonC", "PersonD"};

const RigModel& Model(const char* name) {
    static const RigModel kMissing;
    const RigModel* m = render::ModelCatalog::Game().Find(name);
    return m ? *m : kMissing;
}

std::vector<const RigPart*> WithRole(const RigModel& m, PartRole role) {
    std::vector<const RigPart*> out;
    for (const RigPart& p : m.parts)
        if (p.role == role) out.push_back(&p);
    return out;
}

bool Painted(const MeshVertex& v, const Paint& paint) {
    for (int k = 0; k < 3; ++k)
        if (v.rgbTint[k] != static_cast<std::uint8_t>(std::lround(paint.colour[k] * 255.0f))) return false;
    return v.rgbTint[3] == static_cast<std::uint8_t>(std::lround(paint.tint * 255.0f));
}

std::vector<glm::vec3> PaintedWith(const MeshData& mesh, const Paint& paint) {
    std::vector<glm::vec3> out;
    for (const MeshVertex& v : mesh.vertices)
        if (Painted(v, paint)) out.push_back(v.position);
    return out;
}

glm::vec3 Centre(const MeshData& mesh) { return (mesh.boundsMin + mesh.boundsMax) * 0.5f; }

TEST(PeopleModels, EachIsARigOfItsPlan) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(render::ModelCatalog::Game().Has(c.name));
        const RigModel& m = Model(c.name);
        EXPECT_EQ(m.plan, c.plan);
        EXPECT_GT(m.stride, 0.3f);
        EXPECT_NE(m.naturalColour, glm::vec3(1.0f));
        for (std::size_t k = 0; k < m.parts.size(); ++k) {
            EXPECT_LT(m.parts[k].parent, static_cast<int>(k)) << m.parts[k].name;
            EXPECT_FALSE(m.parts[k].mesh.vertices.empty()) << m.parts[k].name;
        }
        const auto bodies = WithRole(m, PartRole::Body);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]->parent, -1);
        const int body = static_cast<int>(bodies[0] - m.parts.data());
        const auto heads = WithRole(m, PartRole::Head);
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(heads[0]->parent, body);
        // Arms of an upright body ride it; every other limb rides the root so
        // the feet stay put while the body bobs.
        for (PartRole role : {PartRole::FrontLeft, PartRole::FrontRight, PartRole::HindLeft, PartRole::HindRight}) {
            const auto limbs = WithRole(m, role);
            ASSERT_EQ(limbs.size(), 1u) << static_cast<int>(role);
            const bool arm = c.plan == BodyPlan::Biped && (role == PartRole::FrontLeft || role == PartRole::FrontRight);
            EXPECT_EQ(limbs[0]->parent, arm ? body : -1) << limbs[0]->name;
        }
        // Animals sway a tail that rides the body, behind it.
        const auto tails = WithRole(m, PartRole::Tail);
        if (c.plan != BodyPlan::Biped) {
            ASSERT_EQ(tails.size(), 1u);
            EXPECT_EQ(tails[0]->parent, body);
            EXPECT_LT(Centre(tails[0]->mesh).z, bodies[0]->mesh.boundsMin.z + 0.3f);
        }
    }
}

TEST(PeopleModels, StandOnTheGroundAtTheirSize) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const RigModel& m = Model(c.name);
        EXPECT_NEAR(m.boundsMin.y, 0.0f, 0.02f);
        EXPECT_GE(m.boundsMax.y, c.minHeight);
        EXPECT_LE(m.boundsMax.y, c.maxHeight);
        const float length = m.boundsMax.z - m.boundsMin.z;
        EXPECT_GE(length, c.minLength);
        EXPECT_LE(length, c.maxLength);
        // Not lopsided: about as much on the left as on the right.
        EXPECT_LT(std::abs(m.boundsMax.x + m.boundsMin.x), 0.5f * (m.boundsMax.x - m.boundsMin.x));
    }
}

TEST(PeopleModels, StayWithinTheirTriangleBudget) {
    for (const Case& c : kCases) {
        const RigModel& m = Model(c.name);
        std::size_t triangles = 0;
        for (const RigPart& p : m.parts) triangles += p.mesh.indices.size() / 3;
        EXPECT_GT(triangles, 100u) << c.name;
        EXPECT_LE(triangles, static_cast<std::size_t>(c.maxTriangles)) << c.name;
    }
}

TEST(PeopleModels, HaveAHeadWhereAHeadGoesWithEyesThatShow) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const RigModel& m = Model(c.name);
        const auto heads = WithRole(m, PartRole::Head);
        ASSERT_EQ(heads.size(), 1u);
        const MeshData& head = heads[0]->mesh;
        const glm::vec3 centre = Centre(head);
        if (c.plan == BodyPlan::Biped) {
            // On the shoulders, the top of the figure.
            for (PartRole arm : {PartRole::FrontLeft, PartRole::FrontRight})
                EXPECT_GT(centre.y, WithRole(m, arm)[0]->pivot.y + 0.15f) << "not above the shoulders";
            EXPECT_GT(head.boundsMax.y, 0.9f * m.boundsMax.y - 0.25f);
        } else {
            // Ahead of the front legs.
            for (PartRole leg : {PartRole::FrontLeft, PartRole::FrontRight})
                EXPECT_GT(centre.z, WithRole(m, leg)[0]->pivot.z);
        }
        // The pivot is the neck: under or behind the head, not in its middle.
        const glm::vec3 neck = heads[0]->pivot;
        EXPECT_TRUE(neck.y < centre.y - 0.05f || neck.z < centre.z - 0.05f);
        // Two eyes, one each side: a white with a dark pupil on its outer,
        // forward face, where it shows.
        for (float side : {1.0f, -1.0f}) {
            auto mean = [side](const std::vector<glm::vec3>& points) {
                glm::vec3 sum(0.0f);
                int n = 0;
                for (const glm::vec3& p : points)
                    if (p.x * side > 0.0f) sum += p, ++n;
                return n ? sum / static_cast<float>(n) : glm::vec3(1e9f);
            };
            const glm::vec3 pupil = mean(PaintedWith(head, render::palette::kPupil));
            const glm::vec3 white = mean(PaintedWith(head, render::palette::kEyeWhite));
            ASSERT_LT(glm::length(pupil), 1e8f) << "no pupil on side " << side;
            ASSERT_LT(glm::length(white), 1e8f) << "no eye white on side " << side;
            EXPECT_GT(glm::dot(pupil - white, white - neck), 0.0f) << "pupil turned in, side " << side;
            EXPECT_GT(pupil.z - white.z, 0.005f) << "pupil not looking forward, side " << side;
            EXPECT_GT(white.z, neck.z) << "eye behind the neck, side " << side;
        }
    }
}

TEST(PeopleModels, LimbsSwingFromTheirJointsOnTheirOwnSide) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const RigModel& m = Model(c.name);
        for (PartRole role : {PartRole::FrontLeft, PartRole::FrontRight, PartRole::HindLeft, PartRole::HindRight}) {
            const auto limbs = WithRole(m, role);
            ASSERT_EQ(limbs.size(), 1u);
            const RigPart& limb = *limbs[0];
            const bool left = role == PartRole::FrontLeft || role == PartRole::HindLeft;
            // Left is +x (the model faces +z).
            EXPECT_GT(left ? limb.pivot.x : -limb.pivot.x, 0.03f) << limb.name;
            EXPECT_GT(left ? Centre(limb.mesh).x : -Centre(limb.mesh).x, 0.0f) << limb.name;
            // The joint is at the limb's top, well above its hand or foot.
            const float reach = limb.pivot.y - limb.mesh.boundsMin.y;
            EXPECT_GT(reach, 0.3f * limb.pivot.y) << limb.name;
            const bool arm = c.plan == BodyPlan::Biped && (role == PartRole::FrontLeft || role == PartRole::FrontRight);
            if (!arm) {
                EXPECT_NEAR(limb.mesh.boundsMin.y, 0.0f, 0.02f) << limb.name << " reaches the ground";
                EXPECT_NEAR(limb.pivot.y, limb.mesh.boundsMax.y, 0.15f) << limb.name << " swings from its top";
            }
            EXPECT_GE(limb.pivot.z, limb.mesh.boundsMin.z - 0.05f) << limb.name;
            EXPECT_LE(limb.pivot.z, limb.mesh.boundsMax.z + 0.05f) << limb.name;
        }
    }
}

TEST(PeopleModels, PassersByWearATintableShirtAndDifferFromEachOther) {
    for (const char* name : kPassersBy) {
        const auto bodies = WithRole(Model(name), PartRole::Body);
        ASSERT_EQ(bodies.size(), 1u) << name;
        EXPECT_FALSE(PaintedWith(bodies[0]->mesh, render::palette::kShirt).empty()) << name;
    }
    // Each pair differs in build and in its own colours (skin, hair, clothes),
    // not only in the shirt a scene may paint over.
    auto ownColours = [](const RigModel& m) {
        std::set<std::tuple<int, int, int>> out;
        for (const RigPart& p : m.parts)
            for (const MeshVertex& v : p.mesh.vertices)
                if (v.rgbTint[3] == 0) out.insert({v.rgbTint[0], v.rgbTint[1], v.rgbTint[2]});
        return out;
    };
    for (std::size_t i = 0; i < std::size(kPassersBy); ++i)
        for (std::size_t j = i + 1; j < std::size(kPassersBy); ++j) {
            const RigModel& a = Model(kPassersBy[i]);
            const RigModel& b = Model(kPassersBy[j]);
            SCOPED_TRACE(std::string(kPassersBy[i]) + " vs " + kPassersBy[j]);
            EXPECT_NE(ownColours(a), ownColours(b));
            EXPECT_GT(glm::length(a.boundsMax - b.boundsMax) + glm::length(a.boundsMin - b.boundsMin), 0.02f);
            EXPECT_NE(a.naturalColour, b.naturalColour);
        }
}

TEST(PeopleModels, OnlyTheCatcherHoldsSomethingOutBeyondItsReach) {
    for (const Case& c : kCases) {
        if (c.plan != BodyPlan::Biped) continue;
        SCOPED_TRACE(c.name);
        const RigModel& m = Model(c.name);
        const auto bodies = WithRole(m, PartRole::Body);
        ASSERT_EQ(bodies.size(), 1u);
        // An arm is shorter than the shoulder's height above the hip; past
        // that in front, it is holding something out.
        float front = bodies[0]->mesh.boundsMax.z;
        for (PartRole arm : {PartRole::FrontLeft, PartRole::FrontRight})
            for (const auto* p : WithRole(m, arm)) front = std::max(front, p->mesh.boundsMax.z);
        const float reach = bodies[0]->mesh.boundsMax.z + 0.6f;
        EXPECT_EQ(front > reach + 0.8f, std::string(c.name) == "Catcher") << "reaches z = " << front;
    }
}

} // namespace people_models_test
