// The player's animals as rigs: each of the family's build, a face that
// reads, parts the poser can move, the size the game's colliders have, and a
// phone's triangle budget.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/Palette.h"

namespace animal_models_test {

using render::BodyPlan;
using render::MeshData;
using render::PartRole;
using render::RigModel;
using render::RigPart;

struct Animal {
    const char* name;
    const char* family;
    BodyPlan plan;
};

const Animal kAnimals[] = {
    {"TRex", "Dino", BodyPlan::Biped},           {"Raptor", "Dino", BodyPlan::Biped},
    {"Spinosaurus", "Dino", BodyPlan::Biped},    {"BrownBear", "Bear", BodyPlan::Quadruped},
    {"PolarBear", "Bear", BodyPlan::Quadruped},  {"Grizzly", "Bear", BodyPlan::Quadruped},
    {"Silverback", "Gorilla", BodyPlan::Knuckles}, {"MountainGorilla", "Gorilla", BodyPlan::Knuckles},
    {"KingGorilla", "Gorilla", BodyPlan::Knuckles}, {"BengalTiger", "Tiger", BodyPlan::Quadruped},
    {"WhiteTiger", "Tiger", BodyPlan::Quadruped},  {"Sabertooth", "Tiger", BodyPlan::Quadruped},
};

constexpr std::size_t kTriangleBudget = 3000;  // per animal: it is drawn on phones

const RigPart* Find(const RigModel& m, PartRole role) {
    for (const RigPart& p : m.parts)
        if (p.role == role) return &p;
    return nullptr;
}

int IndexOf(const RigModel& m, const RigPart* part) { return part ? static_cast<int>(part - m.parts.data()) : -2; }

glm::vec3 Centre(const MeshData& mesh) { return (mesh.boundsMin + mesh.boundsMax) * 0.5f; }

bool Painted(const MeshData& mesh, const render::Paint& paint) {
    for (const auto& v : mesh.vertices) {
        const glm::vec3 c(v.rgbTint[0] / 255.0f, v.rgbTint[1] / 255.0f, v.rgbTint[2] / 255.0f);
        if (glm::length(c - paint.colour) < 0.01f) return true;
    }
    return false;
}

// Six times the enclosed volume: positive when the faces wind outwards.
double SignedVolume6(const MeshData& m) {
    double v = 0.0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                         c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c));
    }
    return v;
}

float LowestY(const MeshData& mesh) { return mesh.boundsMin.y; }

TEST(AnimalModels, EachIsARigThePoserCanMove) {
    for (const Animal& a : kAnimals) {
        SCOPED_TRACE(a.name);
        const RigModel* m = render::ModelCatalog::Game().Find(a.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->plan, a.plan);
        EXPECT_GT(m->stride, 1.0f);
        EXPECT_NE(m->naturalColour, glm::vec3(1.0f));

        // Parents come first; each part's name is its own.
        std::set<std::string> names;
        for (std::size_t k = 0; k < m->parts.size(); ++k) {
            EXPECT_LT(m->parts[k].parent, static_cast<int>(k)) << m->parts[k].name;
            EXPECT_TRUE(names.insert(m->parts[k].name).second) << m->parts[k].name;
            EXPECT_GT(SignedVolume6(m->parts[k].mesh), 0.0) << m->parts[k].name << " is wound inwards";
        }

        const RigPart* body = Find(*m, PartRole::Body);
        const RigPart* head = Find(*m, PartRole::Head);
        const RigPart* jaw = Find(*m, PartRole::Jaw);
        const RigPart* tail = Find(*m, PartRole::Tail);
        ASSERT_TRUE(body && head && jaw && tail);
        EXPECT_EQ(head->parent, IndexOf(*m, body));
        EXPECT_EQ(jaw->parent, IndexOf(*m, head));
        EXPECT_EQ(tail->parent, IndexOf(*m, body));

        // The jaw hinges at the back of the mouth, which is at the front and
        // has a mouth's colour inside; the head has eyes.
        EXPECT_GT(Centre(head->mesh).z, Centre(body->mesh).z);
        EXPECT_GE(jaw->mesh.boundsMax.z, 1.7f);
        EXPECT_LE(jaw->mesh.boundsMax.z, 2.6f);
        EXPECT_LT(jaw->pivot.z, jaw->mesh.boundsMax.z - 0.2f);
        EXPECT_TRUE(Painted(jaw->mesh, render::palette::kMouth));
        EXPECT_TRUE(Painted(head->mesh, render::palette::kEyeWhite));
        EXPECT_TRUE(Painted(head->mesh, render::palette::kPupil));
        // The tail turns about its root, at the back.
        EXPECT_LT(tail->pivot.z, Centre(body->mesh).z);
        EXPECT_GE(tail->pivot.z, tail->mesh.boundsMax.z - 0.2f);

        // Four limbs, each turning about a hip or shoulder above the ground;
        // the legs walked on reach it. A biped's arms ride the body, every
        // other limb the root.
        for (PartRole role : {PartRole::FrontLeft, PartRole::FrontRight, PartRole::HindLeft, PartRole::HindRight}) {
            const RigPart* limb = Find(*m, role);
            ASSERT_NE(limb, nullptr) << static_cast<int>(role);
            SCOPED_TRACE(limb->name);
            EXPECT_GT(limb->pivot.y, 0.5f);
            const bool arm = a.plan == BodyPlan::Biped && (role == PartRole::FrontLeft || role == PartRole::FrontRight);
            EXPECT_EQ(limb->parent, arm ? IndexOf(*m, body) : -1);
            if (!arm) {
                EXPECT_NEAR(LowestY(limb->mesh), 0.0f, 0.03f);
            }
            // Left is +x.
            const bool left = role == PartRole::FrontLeft || role == PartRole::HindLeft;
            EXPECT_EQ(limb->pivot.x > 0.0f, left);
        }

        // The game's size: on the ground, 2.6 to 3 tall, within the collider's reach across.
        EXPECT_NEAR(m->boundsMin.y, 0.0f, 0.03f);
        EXPECT_GE(m->boundsMax.y, 2.6f);
        EXPECT_LE(m->boundsMax.y, 3.0f);
        EXPECT_LE(m->boundsMax.x - m->boundsMin.x, 3.4f);

        std::size_t triangles = 0;
        for (const RigPart& p : m->parts) triangles += p.mesh.indices.size() / 3;
        EXPECT_LE(triangles, kTriangleBudget);
        EXPECT_LE(m->parts.size(), 12u);
    }
}

// The three of a family tell apart by colour and by shape.
TEST(AnimalModels, TheThreeOfAFamilyDiffer) {
    using Look = std::tuple<std::set<std::tuple<int, int, int>>, glm::vec3>;
    std::map<std::string, std::vector<std::pair<std::string, Look>>> families;
    for (const Animal& a : kAnimals) {
        const RigModel* m = render::ModelCatalog::Game().Find(a.name);
        ASSERT_NE(m, nullptr) << a.name;
        std::set<std::tuple<int, int, int>> colours;
        for (const RigPart& p : m->parts)
            for (const auto& v : p.mesh.vertices) colours.insert({v.rgbTint[0], v.rgbTint[1], v.rgbTint[2]});
        families[a.family].push_back({a.name, {colours, m->boundsMax - m->boundsMin}});
    }
    for (const auto& [family, members] : families) {
        ASSERT_EQ(members.size(), 3u) << family;
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                SCOPED_TRACE(members[i].first + " and " + members[j].first);
                EXPECT_NE(std::get<0>(members[i].second), std::get<0>(members[j].second));
                const glm::vec3 d = glm::abs(std::get<1>(members[i].second) - std::get<1>(members[j].second));
                EXPECT_GT(std::max({d.x, d.y, d.z}), 0.05f);
            }
    }
}

} // namespace animal_models_test
