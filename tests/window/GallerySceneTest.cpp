// The model gallery: the grid of squares sized to the count, and each model
// drawn inside its own square, turning on its spot (or still), seen through
// the gallery's own camera as the renderer projects it.
#include "window/core/GalleryScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "window/core/UiLayout.h"
#include "window/core/models/ModelCatalog.h"

namespace gallery_scene_test {

using render::GalleryCell;
using render::GalleryScene;

// ---- The grid --------------------------------------------------------------

struct GridCase {
    int count;
    glm::vec2 window;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as "7 models on
// 1600x1200" rather than as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.count << " models on " << c.window.x << "x" << c.window.y; }

class GalleryGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(GalleryGrid, SquaresFitTheWindowWithoutOverlapAndUseItsWholeWidthOrHeight) {
    const GridCase c = GetParam();
    std::vector<std::string> names;
    for (int k = 0; k < c.count; ++k) names.push_back("M" + std::to_string(k));
    constexpr float kLabel = 24.0f;
    const std::vector<GalleryCell> cells = render::LayoutGallery(names, c.window, kLabel);
    ASSERT_EQ(cells.size(), names.size());
    // Distinct left and top edges are counted as columns and rows. The sets compare floats
    // exactly, so squares of one column must share the very same min.x, and those of one row the
    // same min.y; a rounding difference would count as an extra line.
    std::set<float> columns, rows;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const GalleryCell& a = cells[k];
        EXPECT_EQ(a.name, names[k]);
        const glm::vec2 side = a.max - a.min;
        EXPECT_NEAR(side.x, side.y, 1e-3f) << "square";
        EXPECT_NEAR(side.x, cells[0].max.x - cells[0].min.x, 1e-3f) << "all of one size";
        EXPECT_GE(a.min.x, -1e-3f);
        EXPECT_GE(a.min.y, -1e-3f);
        EXPECT_LE(a.max.x, c.window.x + 1e-3f);
        EXPECT_LE(a.max.y + kLabel, c.window.y + 1e-3f) << "the name's row is in the window";
        EXPECT_NEAR(a.label.x, (a.min.x + a.max.x) * 0.5f, 1e-3f);
        EXPECT_GT(a.label.y, a.max.y);
        EXPECT_LT(a.label.y, a.max.y + kLabel);
        // Each square is compared with those before it, which covers each pair once. Vertically a
        // square also owns the label row below it, so the next row may start no higher than max.y
        // + kLabel.
        for (std::size_t j = 0; j < k; ++j) {
            const GalleryCell& b = cells[j];
            const bool apart = a.min.x >= b.max.x - 1e-3f || b.min.x >= a.max.x - 1e-3f ||
                               a.min.y >= b.max.y + kLabel - 1e-3f || b.min.y >= a.max.y + kLabel - 1e-3f;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
        // These counts feed a rounded-up division below: 7 models in 3 columns need (7 + 3 - 1) /
        // 3 = 3 rows, so a fourth, empty row would fail.
        columns.insert(a.min.x);
        rows.insert(a.min.y);
    }
    // No empty row or column, and the grid reaches across the window one way.
    EXPECT_EQ(static_cast<int>(rows.size()), (c.count + static_cast<int>(columns.size()) - 1) / static_cast<int>(columns.size()));
    const float side = cells[0].max.x - cells[0].min.x;
    const float wide = side * static_cast<float>(columns.size());
    const float tall = (side + kLabel) * static_cast<float>(rows.size());
    // Square cells seldom fill both directions, so touching the limit in one is enough; the label
    // rows count towards the height.
    EXPECT_TRUE(std::abs(wide - c.window.x) < 1.0f || std::abs(tall - c.window.y) < 1.0f) << wide << " x " << tall;
    // The squares are as large as the count allows: the models and their
    // names take most of the window, whatever its shape.
    EXPECT_GT(static_cast<float>(c.count) * side * (side + kLabel), 0.5f * c.window.x * c.window.y) << columns.size() << " columns";
}

INSTANTIATE_TEST_SUITE_P(Counts, GalleryGrid,
                         ::testing::Values(GridCase{1, {1280, 720}}, GridCase{2, {1280, 720}}, GridCase{7, {1600, 1200}},
                                           GridCase{12, {1280, 720}}, GridCase{56, {1600, 1200}}, GridCase{56, {720, 1280}},
                                           GridCase{60, {1920, 1080}}));

TEST(GalleryGridEmpty, NoModelsNoSquares) {
    EXPECT_TRUE(render::LayoutGallery({}, {1280, 720}, 24.0f).empty());
    // A window 20 high cannot hold even the 24 high label row, so no square is left to lay out and
    // the result is empty rather than a square of negative size.
    EXPECT_TRUE(render::LayoutGallery({"A"}, {1280, 20}, 24.0f).empty());
}

// ---- The models in their squares --------------------------------------------

// Fixture models of unlike shapes: a needle, a slab, a pebble away from the
// origin, a bus, and a wall that takes its size from the name.
struct Shape {
    const char* name;
    glm::vec3 lo, hi;
};
constexpr Shape kShapes[] = {
    {"Needle", {-0.1f, 0.0f, -0.1f}, {0.1f, 9.0f, 0.1f}},
    {"Slab", {-6.0f, 0.0f, -3.0f}, {6.0f, 0.2f, 3.0f}},
    {"Pebble", {2.0f, 0.0f, 2.0f}, {2.4f, 0.3f, 2.5f}},
    {"Bus", {-1.25f, 0.0f, -3.5f}, {1.25f, 2.6f, 3.5f}},
};

// Builds a one-part rig filling the box from lo to hi. The builder takes a centre and a full size,
// so Pebble becomes a box at (2.2, 0.15, 2.25) measuring 0.4 x 0.3 x 0.5. FinishRig comes after
// the part is added, and Look later reads the rig's bounds.
render::RigModel Block(const std::string& name, glm::vec3 lo, glm::vec3 hi) {
    render::RigModel m;
    m.name = name;
    render::MeshBuilder b(name);
    b.Box((lo + hi) * 0.5f, hi - lo);
    render::AddPart(m, "body", render::PartRole::Body, -1, glm::vec3(0.0f), b);
    render::FinishRig(m);
    return m;
}

void AddFixtures(render::ModelCatalog& catalog) {
    for (const Shape& s : kShapes)
        catalog.Add(s.name, [s](const render::ModelRequest&) { return Block(s.name, s.lo, s.hi); });
    // Wall is the one fixture that reads its request: without a size it is 4 x 2 x 1, standing on
    // y = 0 and centred in x and z.
    catalog.Add("Wall", [](const render::ModelRequest& r) {
        const glm::vec3 size = r.hasSize ? r.size : glm::vec3(4.0f, 2.0f, 1.0f);
        return Block("Wall", {-size.x * 0.5f, 0.0f, -size.z * 0.5f}, {size.x * 0.5f, size.y, size.z * 0.5f});
    });
}

// Where the renderer puts a world point on a window of `size` pixels.
glm::vec2 ToWindow(const render::CameraPose& cam, glm::vec2 size, glm::vec3 p) {
    // Left-handed, so +z runs away from the viewer, with the aspect taken from the same window
    // size the gallery was updated with; another ratio would shift each point sideways.
    const glm::mat4 proj = glm::perspectiveLH_NO(cam.fovY, size.x / size.y, 0.3f, 1000.0f);
    const glm::vec4 clip = proj * glm::lookAtLH(cam.eye, cam.target, glm::vec3(0, 1, 0)) * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y up and the window has y down, hence the flip. The centre (0, 0) lands on
    // (640, 360) in a 1280 x 720 window.
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y};
}

struct Seen {
    // The limits start inside out so that the first corner replaces both. If no object has the
    // wanted name they stay that way, and the extent is hugely negative, which fails the tests'
    // minimum size checks.
    glm::vec2 min{1e9f}, max{-1e9f}, middle{0.0f};
    glm::quat turn{1, 0, 0, 0};
};

class GalleryModels : public ::testing::Test {
protected:
    // Fixtures must be in the catalog before this is called, and the scene must be registered
    // before it can be loaded by name.
    void Show(const std::string& only, bool still) {
        m_gallery = std::make_unique<GalleryScene>(m_catalog, only, still);
        m_gallery->Register(m_engine);
        ASSERT_TRUE(m_engine.LoadNow(render::kGallerySceneName));
    }
    // How the model called `name` looks after `time` seconds on a window of `size`.
    Seen Look(const std::string& name, float time, glm::vec2 size) {
        // Update comes first, because the object poses, the camera and the squares read afterwards
        // must all belong to this time and window size.
        m_gallery->Update(m_engine, time, glm::ivec2(size));
        Seen s;
        for (engine::GameObject* o : render::SceneRoots()) {
            if (o->name() != name) continue;
            const render::RigModel* rig = m_catalog.Find(name);
            // Model to world in the usual order: scale, then rotate, then move.
            auto world = [&](glm::vec3 p) { return o->position() + o->rotation() * (o->localScale() * p); };
            // The three bits of k choose min or max on x, y and z: k = 5 is binary 101, giving max
            // x, min y and max z. The outline of all eight projected corners encloses the
            // projected box.
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner((k & 1) ? rig->boundsMax.x : rig->boundsMin.x, (k & 2) ? rig->boundsMax.y : rig->boundsMin.y,
                                       (k & 4) ? rig->boundsMax.z : rig->boundsMin.z);
                const glm::vec2 at = ToWindow(m_gallery->camera(), size, world(corner));
                s.min = glm::min(s.min, at);
                s.max = glm::max(s.max, at);
            }
            // The box's middle is projected by itself, since under perspective it need not fall at
            // the middle of the outline.
            s.middle = ToWindow(m_gallery->camera(), size, world((rig->boundsMin + rig->boundsMax) * 0.5f));
            s.turn = o->rotation();
        }
        return s;
    }
    // Searches the layout made by the latest Look, so call it after Look. The pointer refers into
    // the gallery's own list and should not be kept across another Update; an unknown name gives
    // null.
    const GalleryCell* Cell(const std::string& name) const {
        for (const GalleryCell& c : m_gallery->cells())
            if (c.name == name) return &c;
        return nullptr;
    }

    engine::Engine m_engine;
    render::ModelCatalog m_catalog;
    // Declared last and so destroyed first, while the engine and catalog it was given still exist.
    std::unique_ptr<GalleryScene> m_gallery;
};

TEST_F(GalleryModels, EveryModelFillsItsOwnSquareAndTurnsOnItsSpot) {
    AddFixtures(m_catalog);
    Show("", false);
    // One gallery is taken through all three shapes, so it must lay itself out afresh when the
    // window changes.
    for (const glm::vec2 size : {glm::vec2(1600, 1200), glm::vec2(1280, 720), glm::vec2(720, 1280)}) {
        for (const std::string& name : m_catalog.Names()) {
            for (const float time : {0.0f, 1.7f, 5.2f}) {
                const Seen s = Look(name, time, size);
                const GalleryCell* cell = Cell(name);
                ASSERT_NE(cell, nullptr) << name;
                const float side = cell->max.x - cell->min.x;
                const std::string where = name + " at " + std::to_string(time) + " s on " + std::to_string(size.x);
                EXPECT_GE(s.min.x, cell->min.x - 1.0f) << where;
                EXPECT_GE(s.min.y, cell->min.y - 1.0f) << where;
                EXPECT_LE(s.max.x, cell->max.x + 1.0f) << where;
                EXPECT_LE(s.max.y, cell->max.y + 1.0f) << where;
                // Fitted to the outline it sweeps: a long model seen end on is narrow, never lost.
                EXPECT_GT(std::max(s.max.x - s.min.x, s.max.y - s.min.y), 0.3f * side) << where;
                // Pebble is the telling case: its middle lies about 3.1 units from its origin on
                // the ground, so turning about the origin would swing it out of place.
                EXPECT_LT(glm::distance(s.middle, (cell->min + cell->max) * 0.5f), 0.05f * side) << where;
            }
        }
    }
    const Seen early = Look("Bus", 0.0f, {1280, 720}), later = Look("Bus", 2.0f, {1280, 720});
    // The dot of two unit quaternions is the cosine of half the angle between them, and abs is
    // needed as q and -q are the same rotation. Below 0.999 means a turn of more than about 5
    // degrees.
    EXPECT_LT(std::abs(glm::dot(early.turn, later.turn)), 0.999f) << "the models turn";
}

TEST_F(GalleryModels, StillModelsHoldTheirThreeQuarterView) {
    AddFixtures(m_catalog);
    Show("", true);
    const Seen early = Look("Bus", 0.0f, {1280, 720}), later = Look("Bus", 3.0f, {1280, 720});
    EXPECT_GT(std::abs(glm::dot(early.turn, later.turn)), 0.9999f);
    for (const std::string& name : m_catalog.Names()) {
        const Seen s = Look(name, 3.0f, {1600, 1200});
        const GalleryCell* cell = Cell(name);
        // Stricter than the 0.3 for turning models: a still one holds a single view, so it never
        // passes through the narrow end-on one.
        EXPECT_GT(std::max(s.max.x - s.min.x, s.max.y - s.min.y), 0.6f * (cell->max.x - cell->min.x)) << name;
    }
    // Neither face on nor side on: the front and a side both show.
    const glm::vec3 facing = early.turn * glm::vec3(0, 0, 1);
    const glm::vec3 towardCamera = glm::normalize(m_gallery->camera().eye - m_gallery->camera().target);
    // Height is dropped from both directions, so the camera's downward slant does not add to the
    // angle. acos ignores the sign, so a turn to either side would pass.
    const float angle = std::acos(glm::dot(glm::normalize(glm::vec2(facing.x, facing.z)),
                                           glm::normalize(glm::vec2(towardCamera.x, towardCamera.z))));
    EXPECT_GT(angle, glm::radians(20.0f));
    EXPECT_LT(angle, glm::radians(60.0f));
}

TEST_F(GalleryModels, OneModelByNameFillsTheWindowWithTheSizeItIsGiven) {
    AddFixtures(m_catalog);
    // The text after the colon is the size passed to the model's maker. The whole string, size
    // included, also names the scene object, the catalog lookup and the square.
    Show("Wall:9x3x1", false);
    const Seen s = Look("Wall:9x3x1", 0.0f, {1280, 720});
    ASSERT_EQ(m_gallery->cells().size(), 1u);
    // The height is the tight side here: a square can be at most 720 less the label row, and the
    // wall must span over half of that.
    EXPECT_GT(s.max.x - s.min.x, 0.5f * (720.0f - m_gallery->labelHeight()));
    EXPECT_TRUE(m_gallery->Check(nullptr));
}

TEST_F(GalleryModels, ANameNotInTheCatalogIsRefusedWithTheNamesThereAre) {
    AddFixtures(m_catalog);
    // Three ways to be refused: an unknown name, a size with a number missing and a size with a
    // zero side. The message must quote the request and list what the catalog holds.
    for (const char* bad : {"Nope", "Wall:9x", "Wall:0x1x1"}) {
        GalleryScene gallery(m_catalog, bad, false);
        std::string error;
        EXPECT_FALSE(gallery.Check(&error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
        EXPECT_NE(error.find("Needle"), std::string::npos) << error;
    }
    // An empty name asks for the whole catalog, so there is nothing to look up and refuse.
    EXPECT_TRUE(GalleryScene(m_catalog, "", false).Check(nullptr));
    render::ModelCatalog empty;
    EXPECT_TRUE(GalleryScene(empty, "", false).Check(nullptr)) << "an empty catalog is an empty gallery";
}

} // namespace gallery_scene_test
