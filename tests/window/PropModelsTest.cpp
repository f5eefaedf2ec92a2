// The props an animal smashes and the world it smashes them in: each is in
// the game's catalog with the rig its breaking needs, built to the size of
// its collider (or the size its name asks for), within its triangle budget.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/Palette.h"

namespace prop_models_test {

using render::BodyPlan;
using render::ModelCatalog;
using render::PartRole;
using render::RigModel;
using render::RigPart;

// Looks models up by name in the game's catalog and measures what was built: bounds against the
// expected size, triangles against a budget, and parts by role against what breaking or turning
// them needs. The helpers walk a RigModel's parts, and GlassOf finds windows by their paint
// colour. Most checks fetch through Model, which throws for an unknown name, so they can work on a
// reference; tests where the lookup itself is in question call Find and look at the pointer.
std::size_t Triangles(const RigModel& m) {
    std::size_t n = 0;
    for (const RigPart& p : m.parts) n += p.mesh.indices.size() / 3;
    return n;
}

// Keeps the model's own part order, which the storey checks rely on. The pointers lead into m, so
// m must outlive the result.
std::vector<const RigPart*> PartsOf(const RigModel& m, PartRole role) {
    std::vector<const RigPart*> out;
    for (const RigPart& p : m.parts)
        if (p.role == role) out.push_back(&p);
    return out;
}

// The middle of the bounding box, not the average of the vertices, so uneven detail on one side
// does not pull it over.
glm::vec3 MeshCentre(const RigPart& p) { return (p.mesh.boundsMin + p.mesh.boundsMax) * 0.5f; }

// Vertex tints are bytes and paint colours are fractions, so the paint is rounded to a byte before
// an exact compare: 0.5 becomes 127.5 and then 128. Only red, green and blue count.
bool IsPaint(const render::MeshVertex& v, const render::Paint& paint) {
    for (int k = 0; k < 3; ++k)
        if (v.rgbTint[k] != static_cast<std::uint8_t>(std::lround(paint.colour[k] * 255.0f))) return false;
    return true;
}

// The rows of window glass a model has, and how tall its tallest pane is.
struct Glass {
    // Whole hundredths make tiny float differences fall together: bottoms at 3.001 and 3.002 are
    // both 300, one row.
    std::set<long> rows;  // bottoms of the panes, in hundredths
    float tallest = 0.0f;
};

// Measures each glass triangle by itself. An upright rectangular pane cut along its diagonal gives
// two triangles that both span its full height and share its bottom, so they add one row and the
// right height without being joined up again.
Glass GlassOf(const RigModel& m) {
    Glass g;
    for (const RigPart& p : m.parts)
        for (std::size_t i = 0; i + 2 < p.mesh.indices.size(); i += 3) {
            const render::MeshVertex* v[3] = {&p.mesh.vertices[p.mesh.indices[i]], &p.mesh.vertices[p.mesh.indices[i + 1]],
                                              &p.mesh.vertices[p.mesh.indices[i + 2]]};
            bool glass = true;
            // All three corners must be glass, lit or unlit, so a triangle that only touches glass
            // colour at a corner is left out.
            for (const auto* x : v) glass = glass && (IsPaint(*x, render::palette::kGlass) || IsPaint(*x, render::palette::kGlassLit));
            if (!glass) continue;
            const float lo = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
            const float hi = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
            g.rows.insert(std::lround(lo * 100.0f));
            g.tallest = std::max(g.tallest, hi - lo);
        }
    return g;
}

const RigModel& Model(const std::string& name) {
    const RigModel* m = ModelCatalog::Game().Find(name);
    // GoogleTest reports the exception as a failure of the running test, with the name in the
    // message, instead of a null dereference ending the whole run.
    if (m == nullptr) throw std::runtime_error("no model " + name);
    return *m;
}

TEST(PropModels, EachIsARigItsBreakingCanUseAtItsColliderSize) {
    struct Case {
        const char* name;
        BodyPlan plan;
        glm::vec3 size;  // the collider, x by y by z
        // One tolerance serves all three axes, so it has to cover the loosest of them.
        float tolerance;
        std::size_t triangles;  // budget
    };
    const Case cases[] = {
        {"Bus", BodyPlan::Vehicle, {2.5f, 2.6f, 7.0f}, 0.2f, 600},
        {"Shop", BodyPlan::Building, {5.0f, 6.0f, 5.0f}, 0.8f, 2500},
        {"Kiosk", BodyPlan::Static, {2.0f, 2.5f, 2.0f}, 0.4f, 600},
        {"Barn", BodyPlan::House, {6.0f, 5.0f, 8.0f}, 0.5f, 2500},
        {"House", BodyPlan::House, {4.0f, 6.0f, 4.0f}, 0.7f, 2500},
        {"HayBale", BodyPlan::Static, {1.6f, 1.2f, 1.6f}, 0.1f, 600},
        {"Bench", BodyPlan::Static, {2.0f, 1.0f, 0.8f}, 0.2f, 600},
        {"Fence", BodyPlan::House, {6.0f, 1.2f, 0.3f}, 0.15f, 600},
        {"Coin", BodyPlan::Static, {1.0f, 1.0f, 0.15f}, 0.05f, 600},
        {"Star", BodyPlan::Static, {0.95f, 0.9f, 0.32f}, 0.1f, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ModelCatalog::Game().Has(c.name));
        const RigModel& m = Model(c.name);
        EXPECT_EQ(m.plan, c.plan);
        const glm::vec3 size = m.boundsMax - m.boundsMin;
        // Compares extents only: a Bus from 2.4 to 2.8 high passes wherever it sits. The check on
        // boundsMin.y after it is what catches a model that floats or sinks.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], c.tolerance) << "axis " << k;
        EXPECT_NEAR(m.boundsMin.y, 0.0f, 0.02f) << "stands on the ground";
        EXPECT_LE(Triangles(m), c.triangles);
        // A loose piece turns about its own centre.
        for (const RigPart* p : PartsOf(m, PartRole::Piece))
            EXPECT_LT(glm::distance(p->pivot, MeshCentre(*p)), 0.01f) << p->name;
    }

    // The shop crumbles from the bottom up: storeys counted from the ground.
    const std::vector<const RigPart*> storeys = PartsOf(Model("Shop"), PartRole::Storey);
    // Must hold before the loop and front() below, which would otherwise pass on too few storeys
    // or read an empty vector.
    ASSERT_GE(storeys.size(), 3u);
    for (std::size_t k = 1; k < storeys.size(); ++k) {
        EXPECT_GT(storeys[k]->order, storeys[k - 1]->order);
        // Each storey must start more than 0.3 above the one before, so two storeys at the same
        // height fail even if their order numbers rise.
        EXPECT_GT(storeys[k]->mesh.boundsMin.y, storeys[k - 1]->mesh.boundsMin.y + 0.3f);
    }
    // The bottoms were just shown to rise, so the first storey is the lowest and has to reach the
    // ground.
    EXPECT_LT(storeys.front()->mesh.boundsMin.y, 0.01f);

    for (const char* house : {"House", "Barn"}) EXPECT_GE(PartsOf(Model(house), PartRole::Piece).size(), 4u) << house;

    // The bus rolls on four wheels, each turning about its own axle by the ground.
    const std::vector<const RigPart*> wheels = PartsOf(Model("Bus"), PartRole::Wheel);
    ASSERT_EQ(wheels.size(), 4u);
    std::set<int> corners;
    for (const RigPart* w : wheels) {
        EXPECT_LT(glm::distance(w->pivot, MeshCentre(*w)), 0.05f) << w->name;
        // An axle half the wheel's height up, with the pivot at the wheel's centre, puts the rim
        // on the ground: a wheel 0.8 tall needs its pivot at about 0.4.
        EXPECT_NEAR(w->pivot.y, (w->mesh.boundsMax.y - w->mesh.boundsMin.y) * 0.5f, 0.02f) << w->name;
        EXPECT_LT(w->pivot.y, 0.8f) << w->name;
        // Packs the signs of x and z into 0 to 3: right of centre and behind gives 1, right and in
        // front gives 3. Two wheels in one corner give the same number and leave the set short of
        // four.
        corners.insert((w->pivot.x > 0 ? 1 : 0) + (w->pivot.z > 0 ? 2 : 0));
    }
    EXPECT_EQ(corners.size(), 4u) << "one wheel at each corner";
}

TEST(PropModels, TheWorldsDressingStandsStillWithinItsBudget) {
    struct Case {
        const char* name;
        std::size_t triangles;
    };
    const Case cases[] = {
        {"Tower", 2500},   {"Office", 2500},   {"Skyline", 4000},   {"Tree", 600},     {"Pine", 600},
        {"Bush", 600},     {"Rock", 600},      {"StreetLamp", 600}, {"Bin", 600},      {"Hydrant", 600},
        {"Crossing", 600}, {"Pavement", 600},  {"Road", 600},       {"Park", 600},     {"Windmill", 2500},
        {"Pond", 600},     {"Hill", 600},      {"CropField", 600},  {"Haystack", 600}, {"Farmhouse", 2500},
        {"Forest", 4000},  {"FarHills", 4000}, {"Meadow", 1000},    {"DirtPath", 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ModelCatalog::Game().Has(c.name));
        const RigModel& m = Model(c.name);
        EXPECT_EQ(m.plan, BodyPlan::Static);
        EXPECT_LE(Triangles(m), c.triangles);
        // An empty mesh would meet any budget, so it is ruled out separately.
        EXPECT_GT(Triangles(m), 0u);
        EXPECT_NEAR(m.boundsMin.y, 0.0f, 0.02f) << "stands on the ground";
    }
    // The windmill's sails turn on a hub in front of its tower, up top.
    const std::vector<const RigPart*> sails = PartsOf(Model("Windmill"), PartRole::Spin);
    // The sails must be a single Spin part, so that they turn together about one pivot.
    ASSERT_EQ(sails.size(), 1u);
    EXPECT_LT(glm::distance(sails[0]->pivot, glm::vec3(0.0f, 9.0f, 2.2f)), 0.3f);
}

TEST(PropModels, SizedNamesBuildToTheirSize) {
    struct Case {
        const char* name;
        glm::vec3 size;
        // Set for each axis, since a model may be exact in width yet loose in height, as Park is
        // with 0.01 and 0.2.
        glm::vec3 tolerance;
    };
    const Case cases[] = {
        {"Fence:2x1.2x0.3", {2.0f, 1.2f, 0.3f}, {0.02f, 0.02f, 0.15f}},
        {"Fence:13x1x0.2", {13.0f, 1.0f, 0.2f}, {0.02f, 0.02f, 0.1f}},
        {"Road:8x0.02x60", {8.0f, 0.02f, 60.0f}, {0.01f, 0.02f, 0.01f}},
        {"Crossing:7x0.02x3", {7.0f, 0.02f, 3.0f}, {0.3f, 0.02f, 0.01f}},
        {"Pavement:24x0.2x24", {24.0f, 0.2f, 24.0f}, {0.01f, 0.03f, 0.01f}},
        {"Park:24x0.24x30", {24.0f, 0.24f, 30.0f}, {0.01f, 0.2f, 0.01f}},
        {"Meadow:40x0.05x30", {40.0f, 0.05f, 30.0f}, {0.01f, 0.2f, 0.01f}},
        {"DirtPath:3x0.03x40", {3.0f, 0.03f, 40.0f}, {0.01f, 0.02f, 0.01f}},
        {"CropField:20x0.6x14", {20.0f, 0.6f, 14.0f}, {0.01f, 0.01f, 0.01f}},
        {"Pond:12x0.1x9", {12.0f, 0.1f, 9.0f}, {0.1f, 0.03f, 0.1f}},
        {"Hill:30x4x20", {30.0f, 4.0f, 20.0f}, {0.1f, 0.01f, 0.1f}},
        {"Office:18x16x18", {18.0f, 16.0f, 18.0f}, {0.4f, 5.0f, 0.6f}},
        {"Tower:20x35x20", {20.0f, 35.0f, 20.0f}, {0.4f, 7.0f, 0.6f}},
        {"Skyline:200x40x12", {200.0f, 40.0f, 12.0f}, {8.0f, 14.0f, 5.0f}},
        {"Forest:120x10x6", {120.0f, 10.0f, 6.0f}, {3.0f, 0.01f, 1.0f}},
        {"FarHills:300x30x40", {300.0f, 30.0f, 40.0f}, {0.1f, 8.0f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RigModel* m = ModelCatalog::Game().Find(c.name);
        // Stops here with the name in the trace, as the bounds are read through this pointer next.
        ASSERT_NE(m, nullptr);
        const glm::vec3 size = m->boundsMax - m->boundsMin;
        // Buildings may carry their roof kit above their size; nothing falls short of it.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], c.tolerance[k]) << "axis " << k;
        // Makes the height tolerance one-sided. Tower:20x35x20 could be anywhere from 28 to 42 by
        // the check above; with this one it must be at least 34.99.
        EXPECT_GE(size.y, c.size.y - 0.01f);
    }
}

TEST(PropModels, ATallerTowerHasMoreRowsOfWindowsNotTallerOnes) {
    struct Case {
        const char* low;
        const char* high;
    };
    // Each pair differs only in height, and the second is twice the first.
    const Case cases[] = {{"Tower:20x30x20", "Tower:20x60x20"}, {"Office:16x12x16", "Office:16x24x16"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        const Glass low = GlassOf(Model(c.low)), high = GlassOf(Model(c.high));
        // Also protects the unsigned sum below: with no rows, 0 * 2 - 2 would wrap to a huge
        // number.
        ASSERT_FALSE(low.rows.empty());
        // Double the height must give about double the rows, with two to spare: 8 rows in the low
        // one ask for at least 14 in the high one.
        EXPECT_GE(high.rows.size(), low.rows.size() * 2 - 2);
        // Rules out reaching the new height by stretching the panes.
        EXPECT_NEAR(high.tallest, low.tallest, 0.05f);
        EXPECT_LT(high.tallest, 3.0f) << "a window is less than a floor tall";
    }
}

TEST(PropModels, AnUnreadableSizeIsRefused) {
    // In turn: a zero side, letters for numbers, a negative side, two sides, an absurdly large
    // side, and four sides.
    for (const char* name : {"Tower:0x5x5", "Tower:axbxc", "Fence:-4x1x1", "Road:5x5", "Pond:1e30x1x1", "Tower:5x5x5x5"}) {
        // The answer to a bad size is a null pointer; the plain model of that name is not handed
        // back in its place.
        EXPECT_EQ(ModelCatalog::Game().Find(name), nullptr) << name;
    }
    // And the catalog still builds good names after the bad ones.
    EXPECT_NE(ModelCatalog::Game().Find("Tower:12x20x12"), nullptr);
}

} // namespace prop_models_test
