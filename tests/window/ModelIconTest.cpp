// A model picture ("model:NAME") is the model merged at rest, framed to fill
// its square at a three-quarter view with its face towards the viewer; other
// names make none, so the painter draws its stand-in.
#include "window/core/ModelIcon.h"

#include <gtest/gtest.h>

#include "RigFixture.h"

namespace model_icon_test {

// A catalog of one stand-in model, so this does not hang on the game's own.
render::ModelCatalog& StandIn() {
    static render::ModelCatalog catalog = [] {
        render::ModelCatalog c;
        c.Add("Sheep", [](const render::ModelRequest&) { return rig_fixture::Critter(render::BodyPlan::Quadruped); });
        return c;
    }();
    return catalog;
}

std::size_t StandInVertices() {
    std::size_t n = 0;
    for (const render::RigPart& p : StandIn().Find("Sheep")->parts) n += p.mesh.vertices.size();
    return n;
}

TEST(ModelIcon, OnlyAModelPictureOfAKnownModelMakesOne) {
    struct Case {
        const char* picture;
        bool makes;
        bool standIn;  // the catalog's model, every part of it
    };
    const Case cases[] = {
        {"model:Sheep", true, true},   // the catalog's, before the word-matched sheep
        {"model:Cow", true, false},    // not in this catalog: the mesh the scene draws for the name
        {"model:Zorblax", false, false},
        {"model:", false, false},
        {"Sheep", false, false},       // a scene picture, not a model
        {"models:Sheep", false, false},
    };
    for (const Case& c : cases) {
        const std::optional<render::ModelIcon> icon = render::ModelIcon::For(c.picture, StandIn());
        ASSERT_EQ(icon.has_value(), c.makes) << c.picture;
        if (!icon) continue;
        EXPECT_FALSE(icon->mesh.indices.empty()) << c.picture;
        EXPECT_EQ(icon->mesh.vertices.size() == StandInVertices(), c.standIn) << c.picture;
    }
}

TEST(ModelIcon, TheModelFillsItsSquareFacingTheViewerFromAbove) {
    const std::optional<render::ModelIcon> icon = render::ModelIcon::For("model:Sheep", StandIn());
    ASSERT_TRUE(icon);
    glm::vec2 lo(1e9f), hi(-1e9f);
    float nearestDepth = 1e9f;
    glm::vec3 nearest(0.0f);
    for (const render::MeshVertex& v : icon->mesh.vertices) {
        const glm::vec4 clip = icon->viewProj * glm::vec4(v.position, 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        lo = glm::min(lo, glm::vec2(ndc));
        hi = glm::max(hi, glm::vec2(ndc));
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        if (ndc.z < nearestDepth) nearestDepth = ndc.z, nearest = v.position;
    }
    // Inside the square with a margin, and filling it along its longer side.
    EXPECT_GE(lo.x, -0.95f);
    EXPECT_GE(lo.y, -0.95f);
    EXPECT_LE(hi.x, 0.95f);
    EXPECT_LE(hi.y, 0.95f);
    EXPECT_GT(std::max(hi.x - lo.x, hi.y - lo.y), 1.6f);
    // The nearest point is on the front half (the critter faces +z), and the view looks down on it.
    EXPECT_GT(nearest.z, 0.0f);
    EXPECT_GT(icon->toViewer.y, 0.2f);
    EXPECT_GT(icon->toViewer.z, 0.2f);
    EXPECT_LT(icon->sun.y, -0.5f);  // lit from above
}

} // namespace model_icon_test
