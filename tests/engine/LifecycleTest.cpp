// When the engine calls Awake, OnEnable, Start, Update, OnDisable and
// OnDestroy, and in which order.
#include <gtest/gtest.h>

#include <random>

#include "EngineFixture.h"
#include "engine/Scenes.h"
#include "engine/Sequence.h"

namespace enginetest {
namespace lifecycle_test {

class Lifecycle : public EngineFixture {};

using engine::GameObject;

TEST_F(Lifecycle, OrderOnSceneLoad) {
    AddScene("Level", [&] {
        GameObject* a = GameObject::Create("A");
        AddProbe(a, "a1");
        AddProbe(a, "a2");
        AddProbe(GameObject::Create("C"), "c");
        // Created after C although it sits under A: creation order, not tree order.
        AddProbe(GameObject::Create("B", a), "b");
    });

    ASSERT_TRUE(Eng().LoadNow("Level"));
    // Awake and OnEnable come as a pair for one behaviour before the next one wakes. Two
    // behaviours on one object go in the order they were added.
    EXPECT_EQ(trace, (Trace{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c.Awake", "c.OnEnable", "b.Awake",
                            "b.OnEnable"}));

    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"a1.Start", "a2.Start", "c.Start", "b.Start", "a1.Update", "a2.Update", "c.Update",
                            "b.Update"}));

    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"a1.Update", "a2.Update", "c.Update", "b.Update"}));
}

TEST_F(Lifecycle, LaterActivationStartsNextFrameInActivationOrder) {
    GameObject* x = nullptr;
    GameObject* y = nullptr;
    AddScene("Level", [&] {
        x = GameObject::Create("X");
        AddProbe(x, "x");
        // The probe was added while the object was still active, but waking waits for the end of
        // the scene build, so switching the object off here keeps it asleep.
        x->SetActive(false);
        y = GameObject::Create("Y");
        AddProbe(y, "y");
        y->SetActive(false);
    });
    ASSERT_TRUE(Eng().LoadNow("Level"));
    Frames(1);
    EXPECT_TRUE(trace.empty());

    y->SetActive(true);
    x->SetActive(true);
    EXPECT_EQ(trace, (Trace{"y.Awake", "y.OnEnable", "x.Awake", "x.OnEnable"}));

    trace.clear();
    Frames(1);
    // X was created first, but Y was activated first, and both Start and Update follow the
    // activation order.
    EXPECT_EQ(trace, (Trace{"y.Start", "x.Start", "y.Update", "x.Update"}));
}

TEST_F(Lifecycle, DeactivateAndActivateAgainSkipAwakeAndStart) {
    GameObject* o = GameObject::Create("O");
    Probe* p = AddProbe(o, "p");
    // Outside a scene build the probe wakes as soon as it is added, so these two frames give one
    // Start and two Updates.
    Frames(2);

    o->SetActive(false);
    EXPECT_EQ(trace.back(), "p.OnDisable");
    Frames(3);
    EXPECT_EQ(p->updates, 2);

    o->SetActive(true);
    EXPECT_EQ(trace.back(), "p.OnEnable");
    Frames(1);
    EXPECT_EQ(p->updates, 3);
    // The trace is not cleared in this test, so these counts cover the probe's whole life: woken
    // once, started once, enabled twice.
    EXPECT_EQ(Only(trace, "Awake").size(), 1u);
    EXPECT_EQ(Only(trace, "Start").size(), 1u);
    EXPECT_EQ(Only(trace, "OnEnable").size(), 2u);
}

TEST_F(Lifecycle, OnDestroyOnDestroyAndOnUnload) {
    GameObject* doomed = nullptr;
    AddScene("Level", [&] {
        doomed = GameObject::Create("Doomed");
        AddProbe(doomed, "doomed");
        AddProbe(GameObject::Create("Child", doomed), "child");
        AddProbe(GameObject::Create("Stays"), "stays");
        GameObject* asleep = GameObject::Create("Asleep");
        AddProbe(asleep, "asleep");
        asleep->SetActive(false);
    });
    AddScene("Other", [] {});
    ASSERT_TRUE(Eng().LoadNow("Level"));
    Frames(1);

    trace.clear();
    GameObject::Destroy(doomed);
    EXPECT_TRUE(trace.empty()) << "Destroy takes effect at the end of the frame";
    Frames(1);
    // The hooks are filtered one at a time, so the test fixes parent before child within each hook
    // but not how the disables and destroys interleave.
    EXPECT_EQ(Only(trace, "OnDisable"), (Trace{"doomed.OnDisable", "child.OnDisable"}));
    EXPECT_EQ(Only(trace, "OnDestroy"), (Trace{"doomed.OnDestroy", "child.OnDestroy"}));

    trace.clear();
    engine::Scenes::Load("Other");
    Frames(1);
    // The object that never woke gets neither OnDisable nor OnDestroy.
    EXPECT_EQ(trace, (Trace{"stays.Update", "stays.OnDisable", "stays.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveParentHoldsBackAwake) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    AddProbe(child, "child");
    Frames(2);
    EXPECT_TRUE(trace.empty());
    // The child's own flag is untouched by its parent. Whether it wakes depends on the flags of
    // its ancestors as well.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"child.Awake", "child.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(trace, (Trace{"child.Awake", "child.OnEnable", "child.Start", "child.Update"}));
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButDoesNotStart) {
    GameObject* o = GameObject::Create("O");
    o->SetActive(false);
    Probe* p = AddProbe(o, "p");
    p->SetEnabled(false);

    o->SetActive(true);
    Frames(2);
    // Awake depends on the object being active, while OnEnable and Start also need the behaviour
    // itself to be enabled.
    EXPECT_EQ(trace, (Trace{"p.Awake"}));

    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(Lifecycle, BehaviourAddedAtRunTime) {
    GameObject* host = GameObject::Create("Host");
    GameObject* idle = GameObject::Create("Idle");
    idle->SetActive(false);
    Probe* a = AddProbe(host, "a");
    Frames(1);

    a->onUpdate = [&](Probe& self) {
        AddProbe(self.gameObject(), "n");
        AddProbe(idle, "i");
        self.onUpdate = nullptr;
    };
    trace.clear();
    Frames(1);
    // The behaviour added in mid-frame wakes inside a's Update, but its Start and first Update
    // wait for the next frame. The one on the inactive object leaves no entry at all.
    EXPECT_EQ(trace, (Trace{"a.Update", "n.Awake", "n.OnEnable"}));

    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"n.Start", "a.Update", "n.Update"}));

    trace.clear();
    idle->SetActive(true);
    Frames(1);
    // i was added before n's first Update, yet it updates last because its object was activated
    // after n woke.
    EXPECT_EQ(trace, (Trace{"i.Awake", "i.OnEnable", "i.Start", "a.Update", "n.Update", "i.Update"}));
}

// Adds one for each time it is resumed and has no end of its own. The counter belongs to the
// caller and must outlive the frames that run the sequence.
engine::Sequence CountFrames(int* count) {
    for (;;) {
        co_await engine::NextFrame();
        ++*count;
    }
}

TEST_F(Lifecycle, DisablingBehaviourStopsUpdateButNotSequences) {
    Probe* p = AddProbe(GameObject::Create("O"), "p");
    int ticks = 0;
    Frames(1);
    ASSERT_NE(p->StartSequence(CountFrames(&ticks), "count"), 0u);

    p->SetEnabled(false);
    EXPECT_EQ(trace.back(), "p.OnDisable");
    Frames(5);
    EXPECT_EQ(p->updates, 1);
    // The sequence belongs to a behaviour that is disabled for all five frames, and it still ticks
    // in each of them while the Update count stays at 1.
    EXPECT_EQ(ticks, 5);

    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(Only(trace, "Start").size(), 1u);
}

TEST_F(Lifecycle, StartOrderIsDeterministic) {
    // A scene with some depth, objects switched on by an Awake, and children
    // parented out of creation order.
    AddScene("Level", [&] {
        // The generator is created inside the build with a fixed seed, so each load makes the same
        // tree. Moving it out of the lambda would give the second load different parents.
        std::mt19937 pick(7);
        std::vector<GameObject*> made;
        for (int k = 0; k < 40; ++k) {
            // Roughly a third of the objects become roots, and the rest go under an object made
            // earlier. The first one has no candidates and takes no random number.
            GameObject* parent = made.empty() || pick() % 3 == 0 ? nullptr : made[pick() % made.size()];
            GameObject* o = GameObject::Create("O" + std::to_string(k), parent);
            AddProbe(o, std::to_string(k));
            // Switches off objects 3, 10, 17, 24, 31 and 38, together with whatever hangs below
            // them.
            if (k % 7 == 3) o->SetActive(false);
            made.push_back(o);
        }
        Probe* director = AddProbe(GameObject::Create("Director"), "director");
        // The list is captured by value because the build's local vector is gone when the director
        // wakes. Walking it backwards makes the activation order differ from the creation order.
        director->onAwake = [made](Probe&) {
            for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->SetActive(true);
        };
    });

    auto startsOfOneLoad = [&] {
        trace.clear();
        EXPECT_TRUE(Eng().LoadNow("Level"));
        Frames(1);
        return Only(trace, "Start");
    };
    const Trace first = startsOfOneLoad();
    // 40 objects plus the director. A smaller number would mean that some switched-off object was
    // not woken by the director.
    EXPECT_EQ(first.size(), 41u);
    EXPECT_EQ(startsOfOneLoad(), first);

    // The same from a fresh engine too.
    Trace again;
    {
        engine::Engine other(Config());
        // The copied scene definition still holds the fixture's closure, so probes built in the
        // second engine write to the same trace.
        other.RegisterScene(Eng().sceneDefs().front());
        trace.clear();
        ASSERT_TRUE(other.LoadNow("Level"));
        other.Frame(kDt);
        // Taken inside the block, before the second engine is torn down and its hooks add to the
        // trace.
        again = Only(trace, "Start");
    }
    EXPECT_EQ(again, first);
}

} // namespace
} // namespace enginetest
