// Bits fly when something drawn last frame is gone, and only then.
#include "window/core/Debris.h"

#include "RenderFixture.h"
#include "window/core/UiLayout.h"

namespace debris_test {

using rendertest::SceneFixture;

class DebrisTest : public SceneFixture {
protected:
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
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    EXPECT_EQ(m_debris.bits(), 0u);
    house->SetActive(false);  // smashed: gone from the view
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    ASSERT_GT(m_debris.bits(), 0u);
    render::SceneItems shown = Collect();
    const std::size_t before = shown.items.size();
    m_debris.AppendTo(shown, m_meshes.Find(engine::Shape::Cube, {}));
    ASSERT_EQ(shown.items.size(), before + m_debris.bits());
    for (std::size_t k = before; k < shown.items.size(); ++k)
        EXPECT_LT(glm::distance(shown.items[k].centre, glm::vec3(20, 1, 0)), 2.0f);  // around the house, not the tree
    for (int k = 0; k < 60; ++k) m_debris.Update(Collect(), 1.0f / 60.0f, false);
    EXPECT_EQ(m_debris.bits(), 0u);
}

TEST_F(DebrisTest, LeavingASceneBreaksNothing) {
    Thing("House", nullptr, {20, 1, 0});
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    m_debris.Update(render::SceneItems{}, 1.0f / 60.0f, true);
    EXPECT_EQ(m_debris.bits(), 0u);
}

TEST_F(DebrisTest, StandsStillWhileTheGameIsPaused) {
    engine::GameObject* house = Thing("House", nullptr, {20, 1, 0});
    m_debris.Update(Collect(), 1.0f / 60.0f, false);
    house->SetActive(false);
    m_debris.Update(Collect(), 0.0f, false);
    const std::size_t n = m_debris.bits();
    for (int k = 0; k < 200; ++k) m_debris.Update(Collect(), 0.0f, false);  // time scale 0
    EXPECT_EQ(m_debris.bits(), n);
}

} // namespace
