// Bits fly when something drawn last frame is gone, and only then; a model
// breaks into its own parts by its plan.
#include "window/core/Debris.h"

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "RigFixture.h"
#include "window/core/UiLayout.h"

namespace debris_test {

using rendertest::SceneFixture;

class DebrisTest : public SceneFixture {
protected:
    // Gathers the scene as it stands now, so a test changes an object first and then collects
    // again to give Update its next frame.
    render::SceneItems Collect() {
        render::SceneItems items;
        m_collector.Collect(render::SceneRoots(), nullptr, 0.0, m_meshes, items);
        return items;
    }
    render::MeshLibrary m_meshes;
    render::SceneCollector m_collector;
    render::Debris m_debris;
};

TEST_F(DebrisTest, ASmashedThingBurstsWhereItWasAndTheBitsFadeAway) {
    engine::GameObject* house = Thing("House", nullptr, {20, 1, 0});
    Thing("Tree", nullptr, {0, 1, 0});
    // The first frame has nothing before it to compare with; it only gives the debris a record of
    // what was in view.
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    EXPECT_EQ(m_debris.bits(), 0u);
    house->SetActive(false);  // smashed: gone from the view
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    ASSERT_GT(m_debris.bits(), 0u);
    render::SceneItems shown = Collect();
    const std::size_t before = shown.items.size();
    // Each bit adds one item drawn with the given mesh, behind those already in the list, so the
    // bits start at index before.
    m_debris.AppendTo(shown, m_meshes.Find(engine::Shape::Cube, {}));
    ASSERT_EQ(shown.items.size(), before + m_debris.bits());
    for (std::size_t k = before; k < shown.items.size(); ++k)
        EXPECT_LT(glm::distance(shown.items[k].centre, glm::vec3(20, 1, 0)), 2.0f);  // around the house, not the tree
    // Sixty steps of a sixtieth make one second, by which time the last bit has to be gone.
    for (int k = 0; k < 60; ++k) m_debris.Update(Collect(), 1.0f / 60.0f, false);
    EXPECT_EQ(m_debris.bits(), 0u);
}

TEST_F(DebrisTest, LeavingASceneBreaksNothing) {
    Thing("House", nullptr, {20, 1, 0});
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    // The last argument marks a change of scene. Without it, the empty frame would look as if the
    // house had just been smashed.
    m_debris.Update(render::SceneItems{}, 1.0f / 60.0f, true);
    EXPECT_EQ(m_debris.bits(), 0u);
}

TEST_F(DebrisTest, StandsStillWhileTheGameIsPaused) {
    engine::GameObject* house = Thing("House", nullptr, {20, 1, 0});
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    house->SetActive(false);
    // The house vanishes in a frame that takes no time. However many bits that leaves, the 200
    // further frames may neither age them away nor add to them.
    m_debris.Update(Collect(), 0.0f, false);
    const std::size_t n = m_debris.bits();
    for (int k = 0; k < 200; ++k) m_debris.Update(Collect(), 0.0f, false);  // time scale 0
    EXPECT_EQ(m_debris.bits(), n);
}

class Wrecks : public SceneFixture {
protected:
    // This body runs after the library has been built with a pointer to the catalog, so the
    // library must find models that are added later.
    Wrecks() { rig_fixture::AddFixtures(m_catalog); }
    render::SceneItems Collect() {
        render::SceneItems items;
        m_collector.Collect(render::SceneRoots(), nullptr, 0.0, m_meshes, items);
        return items;
    }
    // What the debris adds to an empty scene: its pieces and bits.
    std::vector<render::DrawItem> Drawn() const {
        render::SceneItems shown;
        // The bits get -1 as their mesh and the filter below drops them, which leaves only the
        // pieces, drawn with meshes of their own.
        m_debris.AppendTo(shown, -1);
        std::vector<render::DrawItem> out;
        for (const render::DrawItem& item : shown.items)
            if (item.mesh >= 0) out.push_back(item);
        return out;
    }
    // Declared before the library, which keeps its address: members are built in this order and
    // destroyed in reverse.
    render::ModelCatalog m_catalog;
    render::MeshLibrary m_meshes{&m_catalog};
    render::SceneCollector m_collector;
    render::Debris m_debris;
};

// The y entries of the three rows form the matrix column that the model's own up axis maps to;
// normalizing takes out the scale.
glm::vec3 Up(const render::DrawItem& item) {
    return glm::normalize(glm::vec3(item.instance.row0.y, item.instance.row1.y, item.instance.row2.y));
}

TEST_F(Wrecks, AModelBreaksByItsPlanAndItsPiecesAreGoneAfterTheirTime) {
    enum class Expect { FlyApart, TipOver, Telescope };
    struct Case {
        const char* model;
        Expect expect;
        float seconds;  // when to look
    };
    const Case cases[] = {
        {"Hut", Expect::FlyApart, 0.5f},
        {"Van", Expect::TipOver, 1.5f},
        {"Block", Expect::Telescope, 2.0f},  // all three storeys have given way
    };
    const glm::vec3 at(30, 0, 10);
    for (const Case& c : cases) {
        m_debris.Clear();
        engine::GameObject* o = Thing(c.model, nullptr, at, engine::Shape::Mesh, c.model);
        m_debris.Update(Collect(), 1.0f / 60.0f, false);
        o->SetActive(false);
        // With no fourth argument to say that the object still exists, switching it off counts as
        // its destruction.
        m_debris.Update(Collect(), 1.0f / 60.0f, false);
        const render::DrawnModel* model = m_meshes.FindModel(c.model);
        // An assertion that stops the test, because the checks below index the first drawn piece.
        ASSERT_EQ(m_debris.pieces(), model->parts.size()) << c.model << ": a piece per part";
        const std::vector<render::DrawItem> start = Drawn();
        const int frames = static_cast<int>(c.seconds * 60.0f);
        for (int k = 0; k < frames; ++k) m_debris.Update(Collect(), 1.0f / 60.0f, false);
        const std::vector<render::DrawItem> later = Drawn();
        // Mean distance from the model's place over the ground. Height is ignored, so falling is
        // not taken for flying out, and small items are left out; with none large enough the
        // result is 0.
        auto spread = [&](const std::vector<render::DrawItem>& items) {
            float sum = 0.0f;
            int n = 0;
            for (const render::DrawItem& item : items)
                if (item.radius > 0.3f) {
                    sum += glm::length(glm::vec2(item.centre.x - at.x, item.centre.z - at.z));
                    ++n;
                }
            return n ? sum / static_cast<float>(n) : 0.0f;
        };
        switch (c.expect) {
        case Expect::FlyApart:
            EXPECT_EQ(m_debris.bits(), 0u) << "a model breaks into its parts, not cubes";
            EXPECT_GT(spread(later), spread(start) + 1.0f) << "the pieces fly out";
            break;
        case Expect::TipOver:
            // Its shell (the first item) lies on its side.
            EXPECT_LT(std::abs(glm::dot(Up(later[0]), glm::vec3(0, 1, 0))), 0.15f);
            // The dot product is the cosine of the tilt: above 0.95 is within about 18 degrees of
            // upright, and below 0.15 is more than 81 degrees over. The absolute value lets it
            // fall to either side.
            EXPECT_GT(std::abs(glm::dot(Up(start[0]), glm::vec3(0, 1, 0))), 0.95f);
            break;
        case Expect::Telescope: {
            // One by one the storeys gave way, each dropping all above it: the
            // top one is down by the whole height, in dust.
            const auto top = [](const std::vector<render::DrawItem>& items) {
                // Starts below any real height, so the first large item replaces it. Smaller items
                // are skipped, or a loose part could pass for the top storey.
                float y = -1e9f;
                for (const render::DrawItem& item : items)
                    if (item.radius > 2.0f) y = std::max(y, item.centre.y);
                return y;
            };
            EXPECT_NEAR(top(start) - top(later), 6.0f, 0.1f);
            EXPECT_GT(m_debris.bits(), 0u);
            break;
        }
        }
        // Runs for the longest time a wreck may last, whatever the model. The cast drops a part of
        // a frame, and the extra step makes up for it.
        for (int k = 0; k < static_cast<int>(render::Debris::kLongestWreck * 60.0f) + 1; ++k)
            m_debris.Update(Collect(), 1.0f / 60.0f, false);
        EXPECT_EQ(m_debris.pieces(), 0u) << c.model;
        // Taken out of the scene so that the next case collects only its own model.
        engine::GameObject::DestroyImmediate(o);
    }
}

TEST_F(Wrecks, WhatIsOnlySwitchedOffDoesNotBreakAndAnEatenCreatureGoesInAPuff) {
    struct Case {
        const char* model;
        bool stillThere;  // switched off, not destroyed (a menu swapping its models)
        bool pieces;
        bool puff;
    };
    // The same model comes both ways, so only stillThere decides whether it breaks. Once
    // destroyed, the Hut leaves pieces and no bits, the Critter bits and no pieces.
    const Case cases[] = {
        {"Hut", true, false, false},
        {"Critter", true, false, false},
        {"Hut", false, true, false},
        {"Critter", false, false, true},
    };
    for (const Case& c : cases) {
        m_debris.Clear();
        engine::GameObject* o = Thing(c.model, nullptr, {0, 0, 0}, engine::Shape::Mesh, c.model);
        const std::uint64_t id = o->id();
        m_debris.Update(Collect(), 1.0f / 60.0f, false);
        o->SetActive(false);
        // The callback is asked about an id that has left the view, and true means the object
        // still exists. The id was read while the object was in view, so it names the same thing
        // in both frames.
        m_debris.Update(Collect(), 1.0f / 60.0f, false, [&](std::uint64_t what) { return what == id && c.stillThere; });
        EXPECT_EQ(m_debris.pieces() > 0, c.pieces) << c.model << (c.stillThere ? " switched off" : " destroyed");
        EXPECT_EQ(m_debris.bits() > 0, c.puff) << c.model << (c.stillThere ? " switched off" : " destroyed");
        engine::GameObject::DestroyImmediate(o);
    }
}

} // namespace
