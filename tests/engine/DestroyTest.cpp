// Destroy: at the end of the frame, after a delay of scaled time, or at once;
// handles read empty afterwards and ids are never given out again.
#include <gtest/gtest.h>


#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/Scenes.h"
#include "engine/Sequence.h"
#include "engine/Value.h"

namespace enginetest {
namespace destroy_test {

using engine::GameObject;
using engine::Handle;

// Objects carry probes that write their callbacks into one shared trace, and the tests destroy
// some of them, step frames, and compare the trace, the handles and the id lookups. Within a frame
// updates come first, then waiting sequences, and delayed removal last, which is why a destroyed
// object can still update and be seen in its final frame. DestroyImmediate skips that wait. Raw
// pointers are only good until the removal, so ids and handles are taken beforehand.
class Destroy : public EngineFixture {};

// The handle is a parameter by value, so it lives in the coroutine's frame across the wait and can
// be tested after its target is gone. The trace is a plain pointer and must outlive the sequence.
engine::Sequence NoteIfAlive(Handle<GameObject> target, Trace* trace) {
    co_await engine::NextFrame();
    trace->push_back(target ? "sequence sees it" : "sequence misses it");
}

TEST_F(Destroy, TakesEffectAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("Parent");
    Probe* killer = AddProbe(GameObject::Create("Killer"), "killer");
    GameObject* victim = GameObject::Create("Victim", parent);
    AddProbe(victim, "victim");
    const std::uint64_t victimId = victim->id();
    // This frame gets the first-time Start calls out of the way, so the trace compared below holds
    // only the frame of the destroy.
    Frames(1);

    killer->onUpdate = [&](Probe& self) {
        GameObject::Destroy(victim);
        self.StartSequence(NoteIfAlive(victim, &trace));
        // The hook must run once only: in the next frame victim would point to an object already
        // destroyed.
        self.onUpdate = nullptr;
    };
    trace.clear();
    Frames(1);
    // The killer updates first and has already called Destroy, yet the victim still gets its
    // Update; its OnDisable and OnDestroy follow at the end.
    EXPECT_EQ(trace, (Trace{"killer.Update", "victim.Update", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(Eng().FindById(victimId), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);

    Frames(1);
    EXPECT_EQ(trace.back(), "sequence misses it");
}

TEST_F(Destroy, SequencesOfTheSameFrameStillSeeIt) {
    GameObject* victim = GameObject::Create("Victim");
    Probe* p = AddProbe(GameObject::Create("Watcher"), "watcher");
    // Started before the frame, the sequence resumes in the very frame whose update calls Destroy.
    // In the test above it was started during that update and so resumed one frame later.
    p->StartSequence(NoteIfAlive(victim, &trace));
    p->onUpdate = [&](Probe&) { GameObject::Destroy(victim); };
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"watcher.Start", "watcher.Update", "sequence sees it"}));
}

TEST_F(Destroy, DelayCountsScaledTime) {
    GameObject* o = GameObject::Create("Later");
    Handle<GameObject> handle(o);
    GameObject::Destroy(o, 1.0f);

    // At scale 0 a hundred frames add nothing to the delay. Afterwards the one second takes sixty
    // frames: the object is there after 59 and gone after the next.
    Eng().SetTimeScale(0.0f);
    Frames(100);
    EXPECT_TRUE(handle);
    Eng().SetTimeScale(1.0f);
    Frames(59);
    EXPECT_TRUE(handle);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(Destroy, DelayLastsWholeFramesForAnyFrameLength) {
    for (float dt : {1.0f / 60, 0.02f, 1.0f / 30}) {
        SCOPED_TRACE(dt);
        Restart();
        Handle<GameObject> handle(GameObject::Create("Later"));
        GameObject::Destroy(handle.get(), 2.0f);
        // The frame lengths give 120, 100 and 60 frames. Repeated float additions need not reach
        // 2.0 exactly, but the removal must come in precisely the last of these frames, neither
        // one early nor one late.
        const int frames = static_cast<int>(std::lround(2.0f / dt));
        Eng().RunFrames(frames - 1, dt);
        EXPECT_TRUE(handle);
        Eng().Frame(dt);
        EXPECT_FALSE(handle);
    }
}

TEST_F(Destroy, HandlesReadEmptyAfterwards) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* other = GameObject::Create("Other");
    Handle<GameObject> toRoot(root), toChild(child), toOther(other);
    Handle<Probe> toProbe(AddProbe(child, "p"));
    // The value follows the object as a handle does: once the root is gone it reads as "none"
    // instead of keeping a dead pointer.
    const engine::Value value = engine::Value::OfObject(root);
    EXPECT_EQ(value.ToText(), "object Root");

    // Destroying the root takes its child and the child's component along, while the unrelated
    // object stays.
    GameObject::Destroy(root);
    Frames(1);
    EXPECT_FALSE(toRoot);
    EXPECT_EQ(toChild.get(), nullptr);
    EXPECT_EQ(toProbe.get(), nullptr);
    EXPECT_EQ(toOther.get(), other);
    EXPECT_EQ(value.ToText(), "none");
    EXPECT_EQ(value.AsObject(), nullptr);
}

TEST_F(Destroy, AtOnceRunsOnDisableAndOnDestroyImmediately) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* o = GameObject::Create("O", parent);
    AddProbe(o, "o");
    const std::uint64_t id = o->id();
    trace.clear();

    GameObject::DestroyImmediate(o);
    EXPECT_EQ(trace, (Trace{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(Eng().FindById(id), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
    // A later frame must not run the callbacks a second time, so the trace keeps its two entries.
    Frames(1);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Destroy, AtOnceFromAnUpdateSkipsTheVictimsUpdate) {
    Probe* killer = AddProbe(GameObject::Create("Killer"), "killer");
    GameObject* victim = GameObject::Create("Victim");
    AddProbe(victim, "victim");
    Frames(1);
    killer->onUpdate = [&](Probe& self) {
        // The victim is removed while the frame's updates are still under way. Its turn would come
        // after the killer's, so its Update must be missing from the trace.
        GameObject::DestroyImmediate(victim);
        self.onUpdate = nullptr;
    };
    trace.clear();
    Frames(2);
    EXPECT_EQ(trace, (Trace{"killer.Update", "victim.OnDisable", "victim.OnDestroy", "killer.Update"}));
}

TEST_F(Destroy, OnDestroyMayDestroyMoreInTheSameStep) {
    GameObject* second = GameObject::Create("Second");
    AddProbe(second, "second");
    Probe* first = AddProbe(GameObject::Create("First"), "first");
    // This Destroy is called while the end-of-frame removal is already running, and the same
    // single frame must still carry it out.
    first->onDestroy = [&](Probe&) { GameObject::Destroy(second); };
    const std::uint64_t secondId = second->id();

    GameObject::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(Eng().FindById(secondId), nullptr);
    EXPECT_EQ(Only(trace, "OnDestroy"), (Trace{"first.OnDestroy", "second.OnDestroy"}));
}

TEST_F(Destroy, OneComponentAlone) {
    GameObject* o = GameObject::Create("O");
    Probe* doomed = AddProbe(o, "doomed");
    AddProbe(o, "kept");
    Frames(1);
    trace.clear();

    GameObject::DestroyComponent(doomed);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"doomed.Update", "kept.Update", "doomed.OnDisable", "doomed.OnDestroy"}));
    ASSERT_EQ(o->components().size(), 1u);
    // Only one probe is left, so the lookup by class now finds "kept", which was added second.
    EXPECT_EQ(o->GetComponent<Probe>()->label, "kept");
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"kept.Update"}));
}

TEST_F(Destroy, AHandleStaysEmptyWhenItsTargetsPlaceIsTakenAgain) {
    // Objects and components come from pools: the next ones made may well sit
    // where the destroyed ones were, and take their slots in the handle table.
    GameObject* old = GameObject::Create("Old");
    Probe* oldProbe = AddProbe(old, "old");
    const Handle<GameObject> toOld(old);
    const Handle<Probe> toOldProbe(oldProbe);
    GameObject::Destroy(old);
    Frames(1);
    std::vector<Handle<GameObject>> toNew;
    bool sameMemory = false;
    for (int k = 0; k < 64; ++k) {
        GameObject* o = GameObject::Create("New");
        // Only the addresses are compared; old is not read through. Reuse is likely but not
        // certain, so it is logged rather than required.
        sameMemory = sameMemory || o == old;
        AddProbe(o, "new");
        toNew.emplace_back(o);
    }
    EXPECT_FALSE(toOld);
    EXPECT_FALSE(toOldProbe);
    EXPECT_EQ(toOld.get(), nullptr);
    for (const auto& h : toNew) EXPECT_TRUE(h);
    // A copy of a dead handle is dead; one made to the dead is empty from the start.
    const Handle<GameObject> copy = toOld;
    EXPECT_FALSE(copy);
    if (!sameMemory) GTEST_LOG_(INFO) << "no new object took the old one's memory this time";
}

TEST_F(Destroy, IdsAreNeverGivenOutAgain) {
    AddScene("Level", [] { GameObject::Create("Built"); });
    std::vector<std::uint64_t> ids;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Eng().LoadNow("Level"));  // unloads the last round's objects
        // Right after the load the scene's one object is the only one, so front() is the object
        // just built.
        ids.push_back(Eng().AllObjects().front()->id());
        for (int k = 0; k < 4; ++k) {
            GameObject* o = GameObject::Create("Temp");
            ids.push_back(o->id());
            // Odd rounds remove at once and even ones at the end of the frame, so both ways are
            // shown not to free an id for reuse.
            if (k % 2)
                GameObject::DestroyImmediate(o);
            else
                GameObject::Destroy(o);
        }
        Frames(1);
    }
    // Strictly rising ids rule out repeats, also across scene loads.
    for (std::size_t k = 1; k < ids.size(); ++k) EXPECT_LT(ids[k - 1], ids[k]);
    // Each round adds five ids, one built and four temporary, 15 in all. Index 15 - 5 = 10 is the
    // object built in the last round, the only one still alive.
    const std::uint64_t lastBuilt = ids[ids.size() - 5];
    for (std::uint64_t id : ids)
        if (id != lastBuilt) {
            EXPECT_EQ(Eng().FindById(id), nullptr) << id;
        }
    EXPECT_EQ(Eng().AllObjects().size(), 1u);
}

} // namespace
} // namespace enginetest
