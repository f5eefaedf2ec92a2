/*
 * Shows catalog models in a grid of labelled squares, each turning on the spot and scaled to fit.
 * Build makes one object per name and keeps its id; Update then lays out the grid for the current
 * window, sets the camera pose and places each object in its square. Names, ids and cells are
 * matched by index, so their order must agree. Update does nothing until Build has run.
 */
#include "window/core/GalleryScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Look.h"
#include "window/core/models/ModelCatalog.h"

namespace render {

// Tries every column count and keeps the one with the largest square; on a tie the fewer columns
// win. Three names in 300 x 200 with 20 high labels allow squares of 46.7, 80 and 100, so three
// columns are used and the grid starts at (0, 40). A single row always leaves some height, as the
// guard demands more than a label's.
std::vector<GalleryCell> LayoutGallery(const std::vector<std::string>& names, glm::vec2 size, float labelHeight) {
    std::vector<GalleryCell> cells;
    const int count = static_cast<int>(names.size());
    if (count == 0 || size.x <= 0.0f || size.y <= labelHeight) return cells;
    int columns = 1;
    float square = 0.0f;
    for (int c = 1; c <= count; ++c) {
        // Rounded up, so a part-filled last row counts.
        const int rows = (count + c - 1) / c;
        const float s = std::min(size.x / static_cast<float>(c), size.y / static_cast<float>(rows) - labelHeight);
        if (s > square) {
            square = s;
            columns = c;
        }
    }
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 cell(square, square + labelHeight);
    const glm::vec2 origin = (size - cell * glm::vec2(static_cast<float>(columns), static_cast<float>(rows))) * 0.5f;
    cells.reserve(names.size());
    for (int k = 0; k < count; ++k) {
        GalleryCell c;
        c.name = names[static_cast<std::size_t>(k)];
        c.min = origin + cell * glm::vec2(static_cast<float>(k % columns), static_cast<float>(k / columns));
        c.max = c.min + glm::vec2(square);
        c.label = glm::vec2((c.min.x + c.max.x) * 0.5f, c.max.y + labelHeight * 0.5f);
        cells.push_back(std::move(c));
    }
    return cells;
}

GalleryScene::GalleryScene(ModelCatalog& catalog, std::string only, bool still) : m_catalog(catalog), m_still(still) {
    if (only.empty())
        m_names = catalog.Names();
    else
        m_names.push_back(std::move(only));
}

bool GalleryScene::Check(std::string* error) const {
    for (const std::string& name : m_names) {
        if (m_catalog.Find(name)) continue;
        std::string names;
        for (const std::string& n : m_catalog.Names()) names += (names.empty() ? "" : ", ") + n;
        if (error) *error = "no model named " + name + " (the catalog has: " + (names.empty() ? "none" : names) + ")";
        return false;
    }
    return true;
}

void GalleryScene::Register(engine::Engine& engine) {
    // The callback holds this object's address, so it must outlive any build of the scene.
    engine.RegisterScene({kGallerySceneName, 99, [this] { Build(); }});
}

void GalleryScene::Build() {
    m_built = true;
    // Ids from an earlier build would shift the pairing with the names.
    m_models.clear();
    for (const std::string& name : m_names) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* look = o->AddComponent<engine::Look>();
        look->shape = engine::Shape::Mesh;
        look->mesh = name;
        m_models.push_back(o->id());
    }
}

float GalleryScene::LabelHeight(glm::vec2 size) { return std::clamp(size.y / 30.0f, 16.0f, 44.0f); }

void GalleryScene::Update(engine::Engine& engine, float time, glm::ivec2 size) {
    if (!m_built || size.x <= 0 || size.y <= 0) return;
    const glm::vec2 window(static_cast<float>(size.x), static_cast<float>(size.y));
    m_labelHeight = LabelHeight(window);
    m_cells = LayoutGallery(m_names, window, m_labelHeight);

    // The camera looks down at a grid standing square to its view, so every
    // square is seen alike; a pixel there is `unit` world units.
    const glm::vec3 forward(0.0f, -std::sin(kPitch), std::cos(kPitch));
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    // The order matters: swapped, the vector would point down the screen.
    const glm::vec3 up = glm::cross(forward, right);
    const glm::vec3 eye = -forward * kDistance;
    m_pose.eye = eye;
    m_pose.target = glm::vec3(0.0f);
    m_pose.fovY = kFovY;
    // The height seen at kDistance, shared among the window's pixel rows.
    const float unit = 2.0f * kDistance * std::tan(kFovY * 0.5f) / window.y;

    // Taken from the time itself, not added up per frame, so the turn does not depend on frame
    // rate.
    const float yaw = kThreeQuarter + (m_still ? 0.0f : time * kTurnRate);
    const glm::quat turn = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    for (std::size_t k = 0; k < m_models.size() && k < m_cells.size(); ++k) {
        engine::GameObject* o = engine.FindById(m_models[k]);
        if (!o) continue;
        const GalleryCell& cell = m_cells[k];
        const glm::vec2 centre = (cell.min + cell.max) * 0.5f - window * 0.5f;
        // Pixel y grows downwards, hence the minus on `up`.
        const glm::vec3 spot = eye + forward * kDistance + right * (centre.x * unit) - up * (centre.y * unit);
        const float side = (cell.max.x - cell.min.x) * unit;

        // Fit the outline the model sweeps as it turns about its middle: a
        // cylinder, seen from above by the camera's pitch.
        glm::vec3 lo(-0.5f, 0.0f, -0.5f), hi(0.5f, 1.0f, 0.5f);
        if (const RigModel* rig = m_catalog.Find(m_names[k]); rig && rig->boundsMax != rig->boundsMin) {
            lo = rig->boundsMin;
            hi = rig->boundsMax;
        }
        const glm::vec3 middle = (lo + hi) * 0.5f;
        // Half the footprint's diagonal, which the corners reach in turning: a 3 x 4 base gives
        // 2.5.
        const float radius = 0.5f * glm::length(glm::vec2(hi.x - lo.x, hi.z - lo.z));
        const float wide = 2.0f * radius;
        const float tall = (hi.y - lo.y) * std::cos(kPitch) + wide * std::sin(kPitch);
        // The larger extent decides; the tiny floor avoids dividing by zero for a flat outline.
        const float scale = kFill * side / std::max({wide, tall, 1e-4f});
        o->SetLocalScale(glm::vec3(scale));
        o->SetLocalRotation(turn);
        // Rotation and scale act about the object's origin, so the turned, scaled middle is taken
        // off to keep the model's middle on the spot.
        o->SetLocalPosition(spot - turn * (middle * scale));
    }
}

} // namespace render
