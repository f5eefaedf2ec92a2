// The session's --set overrides: set on every instance of the class that a
// scene builds, before Awake, and on the class for a static.
#include <gtest/gtest.h>

#include "session/GameSession.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace sessiontest {
namespace game_session_test {

class Tuned : public engine::Behaviour {
    ENGINE_COMPONENT(Tuned)
public:
    static inline bool debug = false;
    int lives = 3;
    int livesAtAwake = -1;
    void Awake() override { livesAtAwake = lives; }
};

class Untuned : public engine::Behaviour {
    ENGINE_COMPONENT(Untuned)
public:
    int lives = 3;
};

TEST(GameSession, OverridesApplyToSceneInstancesBeforeAwake) {
    engine::Describe<Tuned>("Tuned").Field("lives", &Tuned::lives).Static("debug", &Tuned::debug);
    engine::Describe<Untuned>("Untuned").Field("lives", &Untuned::lives);
    Tuned::debug = false;
    engine::Engine engine;
    engine.RegisterScene({"Tuned", 0, [] {
                              engine::GameObject::Create("A")->AddComponent<Tuned>();
                              engine::GameObject* b = engine::GameObject::Create("B");
                              b->AddComponent<Untuned>();
                              b->AddComponent<Tuned>();
                          }});
    // A value that does not parse is refused at launch; here it is skipped.
    engine.SetSceneBuiltHook(
        app::GameSession::OverridesHook({{"Tuned", "lives", "9"}, {"Tuned", "debug", "true"}, {"Tuned", "lives", "oops"}}));

    ASSERT_TRUE(engine.LoadNow("Tuned"));
    const auto live = engine.LiveComponents("Tuned");
    ASSERT_EQ(live.size(), 2u);
    for (engine::Component* c : live) EXPECT_EQ(static_cast<Tuned*>(c)->livesAtAwake, 9);
    EXPECT_TRUE(Tuned::debug);
    EXPECT_EQ(static_cast<Untuned*>(engine.LiveComponents("Untuned").at(0))->lives, 3) << "another class with the field";
    // Objects made later at run time keep their own values.
    EXPECT_EQ(engine::GameObject::Create("C")->AddComponent<Tuned>()->lives, 3);
    Tuned::debug = false;
}

} // namespace
} // namespace sessiontest
