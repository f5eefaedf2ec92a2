// Timed sequences: what each wait counts, when a sequence is resumed, and
// that it ends (its coroutine frame freed) with its owner.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Registry.h"
#include "engine/Scenes.h"
#include "engine/Sequence.h"
#include "engine/Time.h"

namespace enginetest {
namespace sequence_test {

using engine::GameObject;

class Sequences : public EngineFixture {};

// Flags when the coroutine frame that holds it is destroyed.
struct Sentinel {
    bool* freed;
    ~Sentinel() { *freed = true; }
};

// Is 0 until the first frame runs and k during frame k, counted from the last engine start. That
// lets resumedAt use 0 for not resumed yet.
std::uint64_t FrameNow() { return engine::Time::frameCount(); }

// wait is taken by value, so it lives in the coroutine frame for as long as the sequence is
// suspended on it. resumedAt is written once, after the wait.
engine::Sequence NoteAfterWait(engine::detail::TimedAwaiter wait, std::uint64_t* resumedAt) {
    co_await wait;
    *resumedAt = FrameNow();
}

// Never returns by itself, so freed turns true when something else ends the sequence and its frame
// is destroyed with the sentinel in it. Both pointers must stay valid until then.
engine::Sequence CountFrames(int* count, bool* freed) {
    Sentinel sentinel{freed};
    for (;;) {
        co_await engine::NextFrame();
        ++*count;
    }
}

TEST_F(Sequences, WaitStandsStillAtTimeScaleZero) {
    Probe* p = AddProbe(GameObject::Create("O"), "p");
    std::uint64_t resumedAt = 0;
    p->StartSequence(NoteAfterWait(engine::Wait(1.0f), &resumedAt));

    Eng().SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(resumedAt, 0u);

    Eng().SetTimeScale(1.0f);
    Frames(59);
    EXPECT_EQ(resumedAt, 0u);
    Frames(1);
    // 100 frames that add nothing, then 60 frames of 1/60 s: 160.
    EXPECT_EQ(resumedAt, 160u);
}

TEST_F(Sequences, WaitRealtimeRunsOnAtTimeScaleZero) {
    Probe* p = AddProbe(GameObject::Create("O"), "p");
    std::uint64_t resumedAt = 0;
    Eng().SetTimeScale(0.0f);
    p->StartSequence(NoteAfterWait(engine::WaitRealtime(0.5f), &resumedAt));

    Frames(29);
    EXPECT_EQ(resumedAt, 0u);
    Frames(1);
    EXPECT_EQ(resumedAt, 30u);
}

TEST_F(Sequences, ThreeSecondWaitResumesOnFrame180AfterItsStart) {
    struct Case {
        const char* where;
        bool inStart;
        std::uint64_t startFrame;
    };
    // Started before any frame, the wait ends in frame 180. Start runs in frame 1, so there it
    // ends in 1 + 180 = 181: the frame a sequence starts in does not count towards its wait.
    for (const Case& c : {Case{"started at load", false, 0}, Case{"started in Start", true, 1}}) {
        SCOPED_TRACE(c.where);
        Restart();
        std::uint64_t resumedAt = 0;
        Probe* p = AddProbe(GameObject::Create("O"), "p");
        auto begin = [&resumedAt](Probe& self) { self.StartSequence(NoteAfterWait(engine::Wait(3.0f), &resumedAt)); };
        if (c.inStart)
            p->onStart = begin;
        else
            begin(*p);

        Frames(179 + static_cast<int>(c.startFrame));
        EXPECT_EQ(resumedAt, 0u);
        Frames(1);
        EXPECT_EQ(resumedAt, c.startFrame + 180);
    }
}

TEST_F(Sequences, WaitsLastWholeFramesForAnyFrameLength) {
    // The drive front end takes any --dt; a frame length that rounds down in
    // float must not make a wait one frame late.
    struct Case {
        float dt;
        float seconds;
        std::uint64_t frame;
    };
    // frame is seconds divided by dt: 3 / 0.02 = 150, 0.35 / 0.05 = 7. The 3000-frame case gives
    // rounding errors the most steps to add up over.
    const Case cases[] = {
        {1.0f / 60, 3.0f, 180}, {0.02f, 3.0f, 150},    {1.0f / 30, 3.0f, 90},  {0.1f, 6.0f, 60},
        {1.0f / 144, 3.0f, 432}, {0.02f, 60.0f, 3000}, {1.0f / 60, 0.5f, 30}, {0.05f, 0.35f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << ", wait " << c.seconds);
        Restart();
        std::uint64_t scaled = 0, realtime = 0;
        Probe* p = AddProbe(GameObject::Create("O"), "p");
        p->StartSequence(NoteAfterWait(engine::Wait(c.seconds), &scaled));
        p->StartSequence(NoteAfterWait(engine::WaitRealtime(c.seconds), &realtime));
        // One frame more than needed, so a wait that ends late reads as frame + 1 and can be told
        // from one that never ended, which reads 0.
        Eng().RunFrames(static_cast<int>(c.frame) + 1, c.dt);
        EXPECT_EQ(scaled, c.frame);
        EXPECT_EQ(realtime, c.frame);
    }
}

engine::Sequence NoteEachFrame(std::vector<std::uint64_t>* frames) {
    frames->push_back(FrameNow());  // runs at once, up to the first wait
    for (int k = 0; k < 3; ++k) {
        co_await engine::NextFrame();
        frames->push_back(FrameNow());
    }
}

TEST_F(Sequences, NextFrameResumesInEachFollowingFrame) {
    Probe* p = AddProbe(GameObject::Create("O"), "p");
    std::vector<std::uint64_t> frames;
    // The first note is made inside StartSequence, in frame 3. The NextFrame after it must not be
    // met later in that same frame, or 3 would appear twice.
    p->onUpdate = [&](Probe& self) {
        if (FrameNow() == 3) self.StartSequence(NoteEachFrame(&frames));
    };
    Frames(10);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{3, 4, 5, 6}));
}

engine::Sequence NoteWhen(std::function<bool()> ready, std::uint64_t* resumedAt) {
    co_await engine::WaitUntil(std::move(ready));
    *resumedAt = FrameNow();
}

TEST_F(Sequences, WaitUntilPollsOncePerFrame) {
    Probe* p = AddProbe(GameObject::Create("O"), "p");
    bool open = false;
    int polls = 0;
    std::uint64_t resumedAt = 0;
    p->StartSequence(NoteWhen([&] { ++polls; return open; }, &resumedAt));
    // Starting the sequence may ask the condition already, so the polls are counted from here:
    // five frames, five polls.
    const int pollsAtStart = polls;

    Frames(5);
    EXPECT_EQ(polls - pollsAtStart, 5);
    EXPECT_EQ(resumedAt, 0u);
    open = true;
    Frames(1);
    EXPECT_EQ(resumedAt, 6u);

    // Already true: it goes on at once, without waiting for a frame.
    std::uint64_t atOnce = 99;
    p->StartSequence(NoteWhen([] { return true; }, &atOnce));
    // The 99 is gone with no frame run since the start: it went on inside StartSequence, while the
    // count still stood at 6.
    EXPECT_EQ(atOnce, 6u);
}

TEST_F(Sequences, EndWhenObjectDeactivatedAndStayEnded) {
    GameObject* o = GameObject::Create("O");
    Probe* p = AddProbe(o, "p");
    int count = 0;
    bool freed = false;
    p->StartSequence(CountFrames(&count, &freed), "count");
    Frames(3);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(p->SequenceNames(), (std::vector<std::string>{"count"}));

    o->SetActive(false);
    // Checked before another frame runs: deactivation frees the coroutine at once, and not at its
    // next resume.
    EXPECT_TRUE(freed);
    o->SetActive(true);
    Frames(3);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(p->SequenceNames().empty());
}

TEST_F(Sequences, EndWithTheirOwner) {
    struct Case {
        const char* how;
        std::function<void(Probe&)> end;
    };
    const Case cases[] = {
        {"object destroyed", [](Probe& p) { GameObject::Destroy(p.gameObject()); }},
        {"object destroyed at once", [](Probe& p) { GameObject::DestroyImmediate(p.gameObject()); }},
        {"parent destroyed", [](Probe& p) { GameObject::Destroy(p.gameObject()->parent()); }},
        {"parent deactivated", [](Probe& p) { p.gameObject()->parent()->SetActive(false); }},
        {"behaviour destroyed", [](Probe& p) { GameObject::DestroyComponent(&p); }},
        {"scene unloaded", [](Probe&) { engine::Scenes::Load("Other"); }},
        {"stopped", [](Probe& p) { p.StopAllSequences(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Restart();
        AddScene("Other", [] {});
        Probe* owner = nullptr;
        // Runs inside LoadNow, which is when owner gets its value. The inner Create makes the
        // parent that two of the cases act on.
        AddScene("Level", [&] { owner = AddProbe(GameObject::Create("Child", GameObject::Create("Parent")), "p"); });
        ASSERT_TRUE(Eng().LoadNow("Level"));
        int count = 0;
        bool freed = false;
        owner->StartSequence(CountFrames(&count, &freed));
        Frames(2);

        c.end(*owner);
        Frames(1);
        // Taken a frame after the end was asked for, because Destroy and Load act at the end of a
        // frame and may let one more count through.
        const int ended = count;
        Frames(3);
        EXPECT_EQ(count, ended);
        EXPECT_TRUE(freed);
    }
}

// Acts on its own object in the middle of a sequence, then touches its own
// state before the next wait: the engine must keep it alive until then.
class SelfActor : public engine::Behaviour {
    ENGINE_COMPONENT(SelfActor)
public:
    std::function<void(SelfActor&)> act;
    // Lives in the object, so the step after act would touch freed memory if the engine let the
    // object go too early.
    int stepsAfter = 0;
    int* report = nullptr;
    bool* freed = nullptr;

    // Takes one frame to reach act, then touches this again. When the owner has ended, the zero
    // wait is where the sequence stops: it still suspends, so the second step does not run and
    // report stays 1.
    engine::Sequence Run() {
        Sentinel sentinel{freed};
        co_await engine::NextFrame();
        act(*this);
        *report = ++stepsAfter;
        co_await engine::Wait(0.0f);
        *report = ++stepsAfter;
    }
};

TEST_F(Sequences, SequenceMayEndItsOwnObject) {
    struct Case {
        const char* how;
        std::function<void(SelfActor&)> act;
    };
    // Some of these take effect at once and others at the end of the frame, yet each must give the
    // same result: one step after act, then the end.
    const Case cases[] = {
        {"deactivates it", [](SelfActor& a) { a.gameObject()->SetActive(false); }},
        {"destroys it at once", [](SelfActor& a) { GameObject::DestroyImmediate(a.gameObject()); }},
        {"destroys its parent at once", [](SelfActor& a) { GameObject::DestroyImmediate(a.gameObject()->parent()); }},
        {"destroys it", [](SelfActor& a) { GameObject::Destroy(a.gameObject()); }},
        {"removes itself", [](SelfActor& a) { GameObject::DestroyComponent(&a); }},
        {"unloads its scene", [](SelfActor&) { engine::Scenes::Load("Other"); }},
        {"stops itself", [](SelfActor& a) { a.StopAllSequences(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Restart();
        AddScene("Other", [] {});
        SelfActor* actor = nullptr;
        AddScene("Level", [&] { actor = GameObject::Create("Actor", GameObject::Create("Parent"))->AddComponent<SelfActor>(); });
        ASSERT_TRUE(Eng().LoadNow("Level"));
        int report = 0;
        bool freed = false;
        actor->act = c.act;
        actor->report = &report;
        actor->freed = &freed;
        actor->StartSequence(actor->Run());

        Frames(4);
        EXPECT_EQ(report, 1) << "runs on to its next wait, then ends";
        EXPECT_TRUE(freed);
    }
}

TEST_F(Sequences, WaitUntilConditionMayEndItsOwnObject) {
    struct Case {
        const char* how;
        bool answer;
        std::function<void(Probe&)> act;
    };
    // answer is what the condition returns after ending its owner. true matters most: a ready wait
    // must still not resume a sequence that has ended.
    const Case cases[] = {
        {"deactivates it, not ready", false, [](Probe& p) { p.gameObject()->SetActive(false); }},
        {"deactivates it, ready", true, [](Probe& p) { p.gameObject()->SetActive(false); }},
        {"destroys it at once", true, [](Probe& p) { GameObject::DestroyImmediate(p.gameObject()); }},
        {"stops itself", false, [](Probe& p) { p.StopAllSequences(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Restart();
        Probe* p = AddProbe(GameObject::Create("O"), "p");
        std::uint64_t resumedAt = 0;
        int polls = 0;
        // label is a string owned by the lambda. Reading it after act shows whether the condition
        // stays alive until its call returns, even when the sequence waiting on it has been ended.
        p->StartSequence(NoteWhen(
            [&polls, &c, p, label = std::string("captured")] {
                // Acts on the third poll. A fourth would raise polls above the 3 expected below,
                // so that count also shows that polling stopped.
                if (++polls == 3) c.act(*p);
                return polls >= 3 && c.answer && !label.empty();  // reads a capture after the act
            },
            &resumedAt));
        Frames(5);
        EXPECT_EQ(polls, 3);
        EXPECT_EQ(resumedAt, 0u) << "ended with its owner, not resumed";
    }
}

// Waits first, so the exception comes out when the engine resumes it within a frame and not in the
// call to StartSequence.
engine::Sequence Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Sequences, ExceptionEndsOnlyThatSequence) {
    Probe* p = AddProbe(GameObject::Create("O"), "p");
    int count = 0;
    bool freed = false;
    p->StartSequence(Throws(), "throws");
    p->StartSequence(CountFrames(&count, &freed), "count");

    Frames(3);
    EXPECT_EQ(p->SequenceNames(), (std::vector<std::string>{"count"}));
    // Three in three frames: the frame in which the other sequence threw cost neither this one nor
    // Update a step.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(p->updates, 3);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"sequence: a timed sequence ended with an exception"}));
    // NOTE: ended here, while `count` and `freed` still live: the sequence's
    // sentinel writes to `freed` as it goes.
    p->StopAllSequences();
    EXPECT_TRUE(freed);
}

TEST_F(Sequences, StartOnInactiveObjectIsRefusedAndLogged) {
    GameObject* o = GameObject::Create("Sleeper");
    Probe* p = AddProbe(o, "p");
    o->SetActive(false);
    int count = 0;
    bool freed = false;

    // 0 is the id for nothing started. The refusal is final: activating the object later does not
    // start it.
    EXPECT_EQ(p->StartSequence(CountFrames(&count, &freed), "count"), 0u);
    o->SetActive(true);
    Frames(2);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"sequence: cannot start count on the inactive object Sleeper"}));
}

// ---- Invoke ---------------------------------------------------------------

class Cannon : public engine::Behaviour {
    ENGINE_COMPONENT(Cannon)
public:
    int shots = 0;
    int reloads = 0;
    void Fire() { ++shots; }
    void Reload() { ++reloads; }
    // Takes an argument, which Invoke has no way to supply, so it is refused like an unknown name.
    void Aim(int) {}
};

class Invoke : public EngineFixture {
protected:
    Invoke() {
        engine::Describe<Cannon>("Cannon")
            .Operation("Fire", &Cannon::Fire)
            .Operation("Reload", &Cannon::Reload)
            .Operation("Aim", &Cannon::Aim);
    }
    Cannon* cannon = GameObject::Create("Cannon")->AddComponent<Cannon>();
};

TEST_F(Invoke, RunsNamedOperationAfterScaledDelay) {
    cannon->Invoke("Fire", 0.5f);
    EXPECT_TRUE(cannon->IsInvoking("Fire"));
    EXPECT_FALSE(cannon->IsInvoking("Reload"));

    Eng().SetTimeScale(0.0f);
    Frames(10);
    Eng().SetTimeScale(1.0f);
    Frames(29);
    // 10 frames at scale 0 count nothing, so the 0.5 s need 30 more; after 29 it has not fired.
    EXPECT_EQ(cannon->shots, 0);
    Frames(1);
    EXPECT_EQ(cannon->shots, 1);
    EXPECT_FALSE(cannon->IsInvoking("Fire"));
    Frames(60);
    EXPECT_EQ(cannon->shots, 1);
}

TEST_F(Invoke, CancelInvokeStopsOnlyInvokes) {
    int count = 0;
    bool freed = false;
    cannon->StartSequence(CountFrames(&count, &freed), "count");
    cannon->Invoke("Fire", 0.1f);
    cannon->Invoke("Reload", 0.1f);

    cannon->CancelInvoke();
    // 0.1 s is 6 frames, so 30 would have seen a shot or a reload if either Invoke were left.
    Frames(30);
    EXPECT_EQ(cannon->shots + cannon->reloads, 0);
    EXPECT_EQ(count, 30);
    // Ended while `count` and `freed` still live (its sentinel writes to `freed`).
    cannon->StopAllSequences();
    EXPECT_TRUE(freed);
}

TEST_F(Invoke, UnknownOrArgumentTakingOperationIsLogged) {
    cannon->Invoke("Explode", 0.1f);
    cannon->Invoke("Aim", 0.1f);
    EXPECT_TRUE(cannon->SequenceNames().empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"sequence: Invoke: Cannon has no operation Explode",
                                                  "sequence: Invoke: Cannon has no operation Aim"}));
}

TEST_F(Invoke, UsesTheMemberTableAsItIsWhenItFires) {
    cannon->Invoke("Fire", 0.5f);
    // Describing a class again replaces its table (the old one is freed).
    engine::Describe<Cannon>("Cannon").Operation("Fire", &Cannon::Reload);
    // The name is looked up again when the delay is over. Fire now stands for Reload, so that is
    // what runs; a pointer kept from the first table would be stale.
    Frames(30);
    EXPECT_EQ(cannon->shots, 0);
    EXPECT_EQ(cannon->reloads, 1);
}

} // namespace
} // namespace enginetest
