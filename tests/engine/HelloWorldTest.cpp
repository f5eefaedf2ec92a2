// The smallest whole use of the engine, for a newcomer: register a scene that
// builds one object with a behaviour, load it, run frames, and read a field by
// its name through the member registry, as the drive front end does.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Time.h"

namespace hello_world_test {

// A behaviour counts the frames it has seen and the scaled seconds they lasted.
class Stopwatch : public engine::Behaviour {
    ENGINE_COMPONENT(Stopwatch)
public:
    int frames = 0;
    float seconds = 0.0f;
    void Update() override {
        ++frames;
        seconds += engine::Time::deltaTime();
    }
};

TEST(HelloWorld, SceneFramesAndFieldByName) {
    // Each class lists its members once, by the names the game's code uses.
    engine::Describe<Stopwatch>("Stopwatch").Field("frames", &Stopwatch::frames).Field("seconds", &Stopwatch::seconds);

    // One engine is current at a time; the static facades (Time, Scenes, ...) act on it.
    engine::Engine runtime;
    runtime.RegisterScene({"Hello", 0, [] {
                               engine::GameObject* root = engine::GameObject::Create("Root");
                               root->AddComponent<Stopwatch>();
                           }});
    ASSERT_TRUE(runtime.LoadNow("Hello"));

    // Time is passed in: tests move it by hand. Quarter seconds add up exactly.
    runtime.RunFrames(6, 0.25f);

    // Find the live instance by its class name and read a field by name.
    const auto live = runtime.LiveComponents("Stopwatch");
    ASSERT_EQ(live.size(), 1u);
    const engine::ClassInfo* info = engine::Registry::Global().Of(*live[0]);
    ASSERT_NE(info, nullptr);
    const engine::MemberInfo* frames = info->FindMember("frames");
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->get(live[0]).ToText(), "6");
    EXPECT_EQ(info->FindMember("seconds")->get(live[0]).ToText(), "1.5");
}

} // namespace
