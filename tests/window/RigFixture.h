#pragma once
// Small models built here for the rig tests, so they do not depend on the
// game's own models: a critter a metre and a half tall that takes any body
// plan, a hut that falls into pieces, a van on wheels, a block of storeys.
#include <string>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/RigModel.h"

namespace rig_fixture {

using render::BodyPlan;
using render::MeshBuilder;
using render::PartRole;

inline int Box(render::RigModel& m, const char* name, PartRole role, int parent, glm::vec3 pivot, glm::vec3 centre,
               glm::vec3 size, int order = 0) {
    MeshBuilder b(name);
    b.Box(centre, size);
    return render::AddPart(m, name, role, parent, pivot, b, order);
}

// Body, head (with a fixed eye on it), jaw, four legs on the root, tail, and
// a fixed plate on the root: nine meshes once the fixed parts are merged.
inline render::RigModel Critter(BodyPlan plan) {
    render::RigModel m;
    m.name = "Critter";
    m.plan = plan;
    m.stride = 1.0f;
    const int body = Box(m, "body", PartRole::Body, -1, {0, 1.0f, 0}, {0, 1.0f, 0}, {0.6f, 0.5f, 1.2f});
    const int head = Box(m, "head", PartRole::Head, body, {0, 1.2f, 0.6f}, {0, 1.3f, 0.8f}, {0.4f, 0.4f, 0.4f});
    Box(m, "eye", PartRole::Fixed, head, {0, 0, 0}, {0.15f, 1.4f, 1.0f}, {0.1f, 0.1f, 0.1f});
    Box(m, "jaw", PartRole::Jaw, head, {0, 1.15f, 0.7f}, {0, 1.1f, 0.9f}, {0.3f, 0.1f, 0.4f});
    const struct {
        const char* name;
        PartRole role;
        float x, z;
    } legs[] = {{"leg_fl", PartRole::FrontLeft, 0.2f, 0.45f},
                {"leg_fr", PartRole::FrontRight, -0.2f, 0.45f},
                {"leg_hl", PartRole::HindLeft, 0.2f, -0.45f},
                {"leg_hr", PartRole::HindRight, -0.2f, -0.45f}};
    for (const auto& l : legs) Box(m, l.name, l.role, -1, {l.x, 0.8f, l.z}, {l.x, 0.4f, l.z}, {0.15f, 0.8f, 0.15f});
    Box(m, "tail", PartRole::Tail, body, {0, 1.1f, -0.6f}, {0, 1.1f, -0.8f}, {0.1f, 0.1f, 0.5f});
    Box(m, "plate", PartRole::Fixed, -1, {0, 0, 0}, {0, 0.02f, 0}, {0.3f, 0.04f, 0.3f});
    render::FinishRig(m);
    return m;
}
inline constexpr std::size_t kCritterMeshes = 9;

// Walls that hold, and a roof, a door and two side panels that fly off.
inline render::RigModel Hut() {
    render::RigModel m;
    m.name = "Hut";
    m.plan = BodyPlan::House;
    Box(m, "walls", PartRole::Fixed, -1, {0, 0, 0}, {0, 1.0f, 0}, {3.0f, 2.0f, 3.0f});
    Box(m, "roof", PartRole::Piece, -1, {0, 2.0f, 0}, {0, 2.5f, 0}, {3.4f, 1.0f, 3.4f});
    Box(m, "door", PartRole::Piece, -1, {0, 0, 1.5f}, {0, 0.7f, 1.52f}, {0.8f, 1.4f, 0.05f});
    Box(m, "side_l", PartRole::Piece, -1, {1.5f, 0, 0}, {1.55f, 1.0f, 0}, {0.1f, 1.8f, 2.8f});
    Box(m, "side_r", PartRole::Piece, -1, {-1.5f, 0, 0}, {-1.55f, 1.0f, 0}, {0.1f, 1.8f, 2.8f});
    render::FinishRig(m);
    return m;
}

// A body on four wheels of radius 0.4.
inline render::RigModel Van() {
    render::RigModel m;
    m.name = "Van";
    m.plan = BodyPlan::Vehicle;
    Box(m, "shell", PartRole::Fixed, -1, {0, 0, 0}, {0, 1.4f, 0}, {2.0f, 2.0f, 4.0f});
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.4f, 1.4f}) Box(m, "wheel", PartRole::Wheel, -1, {x, 0.4f, z}, {x, 0.4f, z}, {0.3f, 0.8f, 0.8f});
    render::FinishRig(m);
    return m;
}

// Three storeys of 2 units, the lowest first.
inline render::RigModel Block() {
    render::RigModel m;
    m.name = "Block";
    m.plan = BodyPlan::Building;
    for (int k = 0; k < 3; ++k) {
        const float y = 2.0f * static_cast<float>(k);
        Box(m, "storey", PartRole::Storey, -1, {0, y, 0}, {0, y + 1.0f, 0}, {4.0f, 2.0f, 4.0f}, k);
    }
    render::FinishRig(m);
    return m;
}

inline void AddFixtures(render::ModelCatalog& catalog) {
    const struct {
        const char* name;
        BodyPlan plan;
    } critters[] = {{"Critter", BodyPlan::Quadruped}, {"Strider", BodyPlan::Biped}, {"Ape", BodyPlan::Knuckles},
                    {"Bunny", BodyPlan::Hopper}};
    for (const auto& c : critters) {
        const BodyPlan plan = c.plan;
        catalog.Add(c.name, [plan](const render::ModelRequest&) { return Critter(plan); });
    }
    catalog.Add("Hut", [](const render::ModelRequest&) { return Hut(); });
    catalog.Add("Van", [](const render::ModelRequest&) { return Van(); });
    catalog.Add("Block", [](const render::ModelRequest&) { return Block(); });
}

} // namespace rig_fixture
