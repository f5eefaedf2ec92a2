// The scene loader: loads at the end of the frame that asks, by name or by
// build index; objects marked to survive loads keep their state.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Scenes.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

namespace enginetest {
namespace scenes_test {

using engine::GameObject;

// Adds one in each frame after the one it starts in and never finishes by itself, so whoever
// starts it must keep count alive until the sequence is ended.
engine::Sequence CountFrames(int* count) {
    for (;;) {
        co_await engine::NextFrame();
        ++*count;
    }
}

// Registers two scenes for the tests. The order matters: Level, added second, is the one that
// build index 1 loads.
class Scenes : public EngineFixture {
protected:
    Scenes() {
        // Runs at each load of Menu, so menuObject points at the root built last.
        AddScene("Menu", [this] {
            menuObject = GameObject::Create("MenuRoot");
            AddProbe(menuObject, "menu");
        });
        AddScene("Level", [this] { AddProbe(GameObject::Create("LevelRoot"), "level"); });
    }
    GameObject* menuObject = nullptr;
};

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrameThatAsks) {
    ASSERT_TRUE(Eng().LoadNow("Menu"));
    // Ids are kept because the load destroys both objects; looking up an id gives null then, where
    // the pointers would dangle.
    const std::uint64_t menuId = menuObject->id();
    GameObject* late = GameObject::Create("Late");  // updates after the menu probe
    const std::uint64_t lateId = late->id();
    Probe* asker = menuObject->GetComponent<Probe>();
    std::vector<std::string> seenByLate;
    AddProbe(late, "late")->onUpdate = [&](Probe&) {
        seenByLate.push_back(engine::Scenes::ActiveName());
        seenByLate.push_back(Eng().FindById(menuId) ? "menu there" : "menu gone");
    };
    Frames(1);

    // The menu probe asks and late updates after it in the same frame, so late sees what a request
    // changes before the frame ends: nothing.
    asker->onUpdate = [](Probe&) { engine::Scenes::Load("Level"); };
    seenByLate.clear();
    Frames(1);
    EXPECT_EQ(seenByLate, (std::vector<std::string>{"Menu", "menu there"}));
    EXPECT_EQ(engine::Scenes::ActiveName(), "Level");
    EXPECT_EQ(Eng().FindById(menuId), nullptr);
    EXPECT_EQ(Eng().FindById(lateId), nullptr) << "objects made at run time belong to the scene too";
    EXPECT_FALSE(Eng().loadPending());
    // The new scene has already come to life when Frames(1) returns, with enabling as its last
    // traced step.
    EXPECT_EQ(trace.back(), "level.OnEnable");
}

TEST_F(Scenes, LoadByNameOrByBuildIndex) {
    struct Case {
        const char* how;
        std::function<void()> load;
    };
    const Case cases[] = {
        {"by name", [] { engine::Scenes::Load("Level"); }},
        {"by build index", [] { engine::Scenes::Load(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(Eng().LoadNow("Menu"));
        c.load();
        EXPECT_EQ(engine::Scenes::ActiveName(), "Menu");
        Frames(1);
        EXPECT_EQ(engine::Scenes::ActiveName(), "Level");
        EXPECT_EQ(engine::Scenes::ActiveBuildIndex(), 1);
        EXPECT_EQ(Eng().LiveComponents("Probe").size(), 1u);
    }
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
    ASSERT_TRUE(Eng().LoadNow("Menu"));
    EXPECT_FALSE(Eng().RequestLoad("Nowhere"));
    EXPECT_FALSE(Eng().RequestLoad(7));
    EXPECT_FALSE(Eng().LoadNow("Nowhere"));
    // A frame end is where a pending load would happen, so this shows that the refused requests
    // left none behind.
    Frames(1);
    EXPECT_EQ(engine::Scenes::ActiveName(), "Menu");
    EXPECT_NE(Eng().FindById(menuObject->id()), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"scenes: no scene named Nowhere", "scenes: no scene with build index 7",
                                                  "scenes: no scene named Nowhere"}));
}

TEST_F(Scenes, DontDestroyOnLoadKeepsStateAcrossLoads) {
    ASSERT_TRUE(Eng().LoadNow("Menu"));
    Probe* keeper = menuObject->GetComponent<Probe>();
    GameObject* child = GameObject::Create("Child", menuObject);
    AddProbe(child, "child");
    menuObject->SetLocalPosition({1, 2, 3});
    int ticks = 0;
    keeper->StartSequence(CountFrames(&ticks), "count");
    // Marks the root; its child, which is not marked itself, survives with it.
    GameObject::DontDestroyOnLoad(menuObject);
    Frames(2);

    trace.clear();
    engine::Scenes::Load("Level");
    Frames(1);
    engine::Scenes::Load("Menu");
    Frames(1);

    // Reached through keeper, since the second load of Menu has pointed menuObject at a new root.
    ASSERT_EQ(Eng().FindById(keeper->gameObject()->id()), keeper->gameObject());
    // Two frames before the loads and one for each load: 2 + 1 + 1 = 4. Neither load costs the
    // kept object a frame.
    EXPECT_EQ(keeper->updates, 4);
    EXPECT_EQ(ticks, 4) << "its sequences go on too";
    EXPECT_EQ(keeper->gameObject()->localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(keeper->gameObject()->childCount(), 1u);
    EXPECT_EQ(keeper->gameObject()->GetChild(0), child);
    EXPECT_EQ(Only(trace, "OnDisable"), (Trace{"level.OnDisable"}));
    EXPECT_EQ(Only(trace, "Awake"), (Trace{"level.Awake", "menu.Awake"})) << "the kept one does not wake again";
    // The reloaded menu built a second root; the kept one is still there.
    EXPECT_EQ(Eng().LiveComponents("Probe").size(), 3u);
}

TEST_F(Scenes, TimeSinceSceneLoadStartsAgainAtEachLoad) {
    ASSERT_TRUE(Eng().LoadNow("Menu"));
    Frames(60);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 1.0, 1e-6);

    engine::Scenes::Load("Level");
    Frames(1);
    // The load comes at the end of that frame, so the frame's 1/60 s counts for Menu and Level
    // starts at exactly 0.
    EXPECT_DOUBLE_EQ(engine::Time::timeSinceLevelLoad(), 0.0);
    Frames(30);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.5, 1e-6);
    // The overall clock runs on through the load: 60 + 1 + 30 frames of 1/60 s.
    EXPECT_NEAR(engine::Time::time(), 61.0 / 60.0 + 0.5, 1e-6);
}

// The hook sees a load's objects once they are built and before any wakes:
// what it sets (the drive's --set overrides) is what Awake reads.
TEST_F(Scenes, SceneBuiltHookGetsTheLoadsObjectsInCreationOrderBeforeAwake) {
    AddScene("Farm", [this] {
        GameObject* barn = GameObject::Create("Barn");
        AddProbe(barn, "barn");
        AddProbe(GameObject::Create("Hayloft", barn), "hayloft");
        AddProbe(GameObject::Create("Field"), "field");
    });
    ASSERT_TRUE(Eng().LoadNow("Menu"));
    // Leaves an object in the engine that this load did not create, to show that the hook is not
    // handed it.
    GameObject::DontDestroyOnLoad(menuObject);
    trace.clear();

    std::vector<std::string> seen;
    int calls = 0;
    Eng().SetSceneBuiltHook([&](const std::vector<GameObject*>& created) {
        ++calls;
        for (GameObject* o : created) {
            // An object already active in the hierarchy would be noted as, say, "Barn active"; the
            // bare names expected below show that none is.
            seen.push_back(o->name() + (o->activeInHierarchy() ? " active" : ""));
            // The star reaches the trace as barn*.Awake, which proves that Awake ran after the
            // change.
            o->GetComponent<Probe>()->label += "*";
        }
        EXPECT_TRUE(trace.empty()) << trace.front();
    });
    ASSERT_TRUE(Eng().LoadNow("Farm"));
    EXPECT_EQ(seen, (std::vector<std::string>{"Barn", "Hayloft", "Field"})) << "not the kept menu object";
    EXPECT_EQ(Only(trace, "Awake"), (Trace{"barn*.Awake", "hayloft*.Awake", "field*.Awake"}));

    // Objects made at run time are not a load's.
    GameObject::Create("Cart");
    Frames(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace enginetest
