// The steps of one frame run in the documented order: service callbacks,
// Start, Update, timed sequences, destructions, the scene load, render.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "EngineFixture.h"
#include "engine/Scenes.h"
#include "engine/Sequence.h"

namespace enginetest {
namespace frame_test {

class Frame : public EngineFixture {};

// The test starts this from p's Awake while the scene loads. It suspends at its co_await and
// resumes during the next frame, so its entry shows where the sequence step falls in the traced
// frame.
engine::Sequence NoteNextFrame(Trace* trace) {
    co_await engine::NextFrame();
    trace->push_back("sequence");
}

TEST_F(Frame, StepsRunInOrder) {
    engine::GameObject* doomed = nullptr;
    AddScene("First", [&] {
        Probe* p = AddProbe(engine::GameObject::Create("P"), "p");
        // Setting onAwake after AddProbe still works because behaviours built inside a scene wake
        // once the build callback has returned.
        p->onAwake = [&](Probe& self) { self.StartSequence(NoteNextFrame(&trace), "note"); };
        p->onUpdate = [&](Probe&) {
            engine::GameObject::Destroy(doomed);
            engine::Scenes::Load("Second");
        };
        // p's Update reads this variable by reference, and by the time the frame runs it has been
        // set.
        doomed = engine::GameObject::Create("Doomed");
        AddProbe(doomed, "d");
    });
    AddScene("Second", [&] { AddProbe(engine::GameObject::Create("B"), "b"); });
    ASSERT_TRUE(Eng().LoadNow("First"));
    Eng().PostToMainThread([&] { trace.push_back("callback"); });
    Eng().SetRenderHook([&] { trace.push_back("render"); });
    // LoadNow has already run Awake and OnEnable for First, so the trace is cleared to hold one
    // frame only.
    trace.clear();

    Frames(1);

    // d.Update still appears after p.Update destroyed its object, since destructions wait until
    // the sequences have run. Second is built at the end of the frame, past the Start step, so b
    // wakes but does not start yet.
    const Trace expected{"callback", "p.Start",   "d.Start",     "p.Update",    "d.Update", "sequence", "d.OnDisable",
                         "d.OnDestroy", "p.OnDisable", "p.OnDestroy", "b.Awake", "b.OnEnable", "render"};
    EXPECT_EQ(trace, expected);
}

TEST_F(Frame, CallbacksFromOtherThreadsRunOnTheMainThreadInOrder) {
    constexpr int kThreads = 4, kEach = 200;
    const std::thread::id main = std::this_thread::get_id();
    // One list per posting thread. Order is promised within a thread, not between threads, and the
    // lists need no lock as long as the callbacks run on the main thread.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    int posted = 0;
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([&, t] {
                for (int k = 0; k < kEach; ++k)
                    Eng().PostToMainThread([&, t, k] {
                        if (std::this_thread::get_id() != main) ++offMain;
                        seen[t].push_back(k);
                    });
            });
        // Joining first puts all 800 callbacks in the queue before the frame that must run them.
        for (auto& w : workers) w.join();
    }
    // A callback that posts another: that one waits for the next frame.
    Eng().PostToMainThread([&] { Eng().PostToMainThread([&] { ++posted; }); });

    Frames(1);
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end()));
    }
    EXPECT_EQ(posted, 0);
    Frames(1);
    EXPECT_EQ(posted, 1);
}

TEST_F(Frame, TimeIsSampledOnceAtTheFrameStart) {
    std::vector<double> seen;
    Probe* p = AddProbe(engine::GameObject::Create("P"), "p");
    p->onStart = [&](Probe&) { seen.push_back(Eng().scaledTime()); };
    p->onUpdate = [&](Probe&) { seen.push_back(Eng().scaledTime()); };
    Eng().SetTimeScale(0.5f);

    Frames(2);

    // Three samples: Start and Update of frame 1, then Update of frame 2. At half speed the scaled
    // clock reads 0.5 * kDt in the first frame and 1.0 * kDt in the second.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[0], 0.5 * kDt);  // Start and Update of frame 1 see the same time
    EXPECT_DOUBLE_EQ(seen[1], 0.5 * kDt);
    EXPECT_DOUBLE_EQ(seen[2], 1.0 * kDt);
    EXPECT_FLOAT_EQ(Eng().deltaTime(), 0.5f * kDt);
    EXPECT_FLOAT_EQ(Eng().unscaledDeltaTime(), kDt);
    EXPECT_EQ(Eng().frameCount(), 2u);
}

} // namespace
} // namespace enginetest
