// Finding components by class, and where the engine keeps them: a class's
// components made one after another lie side by side.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "EngineFixture.h"
#include "engine/BoxCollider.h"
#include "engine/ObjectPool.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace enginetest {
namespace components_test {

using engine::GameObject;

class Walker : public engine::Behaviour {
    ENGINE_COMPONENT(Walker)
public:
    int steps = 0;
};
// Names itself: found by its own key.
class Runner final : public Walker {
    ENGINE_COMPONENT(Runner)
public:
    int sprints = 0;
};
// Final, but without a name of its own: it still counts as a Walker, and a
// Walker is not one of these.
class Crawler final : public Walker {
public:
    double reach = 0.0;
};

class Components : public EngineFixture {};

TEST_F(Components, FoundByTheirClassOrAnyBaseOfIt) {
    GameObject* walker = GameObject::Create("Walker");
    walker->AddComponent<Walker>();
    GameObject* runner = GameObject::Create("Runner");
    auto* run = runner->AddComponent<Runner>();
    GameObject* crawler = GameObject::Create("Crawler");
    auto* crawl = crawler->AddComponent<Crawler>();
    GameObject* body = GameObject::Create("Body");
    auto* sphere = body->AddComponent<engine::SphereCollider>();
    auto* rigid = body->AddComponent<engine::Rigidbody>();

    EXPECT_EQ(walker->GetComponent<Runner>(), nullptr);
    EXPECT_EQ(walker->GetComponent<Crawler>(), nullptr);
    EXPECT_EQ(runner->GetComponent<Runner>(), run);
    EXPECT_EQ(runner->GetComponent<Walker>(), run);
    EXPECT_EQ(runner->GetComponent<Crawler>(), nullptr);
    EXPECT_EQ(crawler->GetComponent<Crawler>(), crawl);
    EXPECT_EQ(crawler->GetComponent<Walker>(), crawl);
    EXPECT_EQ(crawler->GetComponent<Runner>(), nullptr);
    EXPECT_EQ(body->GetComponent<engine::Rigidbody>(), rigid);
    EXPECT_EQ(body->GetComponent<engine::SphereCollider>(), sphere);
    EXPECT_EQ(body->GetComponent<engine::Collider>(), sphere);
    EXPECT_EQ(body->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(body->GetComponents<engine::Rigidbody>(), std::vector<engine::Rigidbody*>{rigid});
    EXPECT_TRUE(walker->GetComponents<Runner>().empty());
}

TEST_F(Components, OneClassesComponentsLieSideBySide) {
    if (!engine::kPooledObjects) GTEST_SKIP() << "sanitizer builds use the global heap";
    // Interleaved with other classes and objects, as a level makes them.
    std::vector<std::uintptr_t> runners;
    for (int k = 0; k < 200; ++k) {
        GameObject* o = GameObject::Create("Runner");
        o->AddComponent<engine::SphereCollider>();
        runners.push_back(reinterpret_cast<std::uintptr_t>(o->AddComponent<Runner>()));
        o->AddComponent<Walker>();
    }
    int adjacent = 0;
    for (std::size_t k = 1; k < runners.size(); ++k)
        if (runners[k] - runners[k - 1] == sizeof(Runner)) ++adjacent;
    // Chunk boundaries may break the run now and then, nothing else.
    EXPECT_GE(adjacent, 190);
}

} // namespace components_test
} // namespace enginetest
