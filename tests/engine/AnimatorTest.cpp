// The animator as state: parameters, trigger counts, and transitions taken
// once a frame after Update while it is in the world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/Time.h"

namespace enginetest {
namespace animator_test {

using engine::GameObject;
using Type = engine::Animator::ParamType;

class Animator : public EngineFixture {
protected:
    // Idle <-> Run on the bool "running"; from any state to Attack on the trigger "attack".
    engine::Animator* MakeAnimator(GameObject* object) {
        auto* a = object->AddComponent<engine::Animator>();
        a->AddParameter("running", Type::Bool);
        a->AddParameter("attack", Type::Trigger);
        a->AddState("Idle", 1.0f);
        a->AddState("Run", 0.5f);
        a->AddState("Attack", 0.75f);
        a->AddTransition("Idle", "Run", "running", true);
        a->AddTransition("Run", "Idle", "running", false);
        a->AddTransition("", "Attack", "attack");
        a->AddTransition("Attack", "Idle", "running", false);
        return a;
    }
    GameObject* object = GameObject::Create("Animal");
    engine::Animator* anim = MakeAnimator(object);
};

TEST_F(Animator, ParametersInDeclaredOrder) {
    anim->SetFloat("speed", 2.5f);  // not declared: added
    anim->SetInteger("lives", 3);
    anim->SetBool("running", true);

    const auto& params = anim->parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].first, "running");
    EXPECT_EQ(params[1].first, "attack");
    EXPECT_EQ(params[2].first, "speed");
    EXPECT_EQ(params[2].second.type, Type::Float);
    EXPECT_EQ(params[3].second.type, Type::Int);
    EXPECT_TRUE(anim->GetBool("running"));
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2.5f);
    EXPECT_EQ(anim->GetInteger("lives"), 3);
    // Unknown parameters read as the neutral value.
    EXPECT_FALSE(anim->GetBool("flying"));
    EXPECT_EQ(anim->GetInteger("flying"), 0);
    EXPECT_EQ(anim->parameters().size(), 4u);
}

TEST_F(Animator, TriggersCountEverySetAndAreConsumedByATransition) {
    anim->SetTrigger("attack");
    anim->SetTrigger("attack");
    const auto& attack = anim->parameters()[1].second;
    EXPECT_EQ(attack.fired, 2);
    EXPECT_TRUE(attack.pending);

    Frames(1);
    EXPECT_EQ(anim->currentState(), "Attack");
    EXPECT_FALSE(attack.pending);
    EXPECT_EQ(attack.fired, 2) << "the count is of sets, not of transitions";

    anim->SetTrigger("attack");
    anim->ResetTrigger("attack");
    Frames(1);
    EXPECT_FALSE(attack.pending);
    EXPECT_EQ(attack.fired, 3);
}

TEST_F(Animator, TransitionsFollowTheConditionsOncePerFrameAfterUpdate) {
    EXPECT_EQ(anim->currentState(), "Idle");
    std::vector<std::string> seenInUpdate;
    Probe* driver = AddProbe(object, "driver");
    driver->onUpdate = [&](Probe&) {
        seenInUpdate.push_back(anim->currentState());
        if (driver->updates == 2) anim->SetBool("running", true);
        if (driver->updates == 4) anim->SetBool("running", false);
    };
    Frames(5);
    // The bool set in frame 2's Update moves the state in that same frame.
    EXPECT_EQ(seenInUpdate, (std::vector<std::string>{"Idle", "Idle", "Run", "Run", "Idle"}));

    // Clip time loops over the state's clip length.
    anim->SetBool("running", true);
    Eng().RunFrames(1, 0.1f);
    EXPECT_EQ(anim->currentState(), "Run");
    Eng().RunFrames(5, 0.1f);
    EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-4f);
}

TEST_F(Animator, AMachineAtRestStillAnswersEveryKindOfChange) {
    struct Case {
        const char* what;
        Type type;
        std::function<void(engine::Animator&)> change;
    };
    const Case cases[] = {
        {"a bool", Type::Bool, [](engine::Animator& a) { a.SetBool("go", true); }},
        {"an int", Type::Int, [](engine::Animator& a) { a.SetInteger("go", 2); }},
        {"a float", Type::Float, [](engine::Animator& a) { a.SetFloat("go", 0.5f); }},
        {"a trigger", Type::Trigger, [](engine::Animator& a) { a.SetTrigger("go"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* a = GameObject::Create("Machine")->AddComponent<engine::Animator>();
        a->AddParameter("go", c.type);
        a->AddState("Idle");
        a->AddState("Walk");
        a->AddState("Run");
        a->AddTransition("Idle", "Walk", "go");
        a->AddTransition("Walk", "Run", "go");
        Frames(3);
        ASSERT_EQ(a->currentState(), "Idle");
        c.change(*a);
        Frames(1);
        EXPECT_EQ(a->currentState(), "Walk");
        // A state just entered tests its own transitions next frame, with no change.
        Frames(1);
        EXPECT_EQ(a->currentState(), c.type == Type::Trigger ? "Walk" : "Run");
    }
}

TEST_F(Animator, OnlyAnimatorsInTheWorldAdvance) {
    GameObject* second = GameObject::Create("Second");
    engine::Animator* other = MakeAnimator(second);
    GameObject* third = GameObject::Create("Third");
    engine::Animator* sleeping = MakeAnimator(third);
    third->SetActive(false);
    anim->SetEnabled(false);
    for (engine::Animator* a : {anim, other, sleeping}) a->SetBool("running", true);

    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle") << "disabled";
    EXPECT_EQ(other->currentState(), "Run");
    EXPECT_EQ(sleeping->currentState(), "Idle") << "inactive";

    // Copies and removals keep the engine's list right.
    GameObject* copy = GameObject::Instantiate(*third);
    copy->SetActive(true);
    GameObject::DestroyImmediate(second);
    anim->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Run");
    EXPECT_EQ(copy->GetComponent<engine::Animator>()->currentState(), "Run");
    EXPECT_EQ(sleeping->currentState(), "Idle");
}

// Animators leave the world and come back in mixed orders, each leaving one
// giving its place to the last, are copied and destroyed, while their clips
// run and wrap and their parameters change: each keeps its own state and clip
// time, bit for bit those of a twin that is never in the world and is
// evaluated by hand on the frames its animator was.
TEST_F(Animator, EveryMachineKeepsItsOwnClockThroughComingsAndGoings) {
    enum class Do { Leave, Enter, Run, Stop, Attack, Copy, Destroy };
    struct Step {
        Do what;
        int machine;  // copies are numbered on from the first five
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the last leaves and comes back", {{Do::Leave, 4}, {Do::Run, 4}, {Do::Enter, 4}}},
        {"the first leaves: the last takes its place",
         {{Do::Leave, 0}, {Do::Run, 4}, {Do::Enter, 0}, {Do::Leave, 1}, {Do::Leave, 0}, {Do::Enter, 1}, {Do::Enter, 0}}},
        {"all leave in order and come back the other way, changed while away",
         {{Do::Run, 2},   {Do::Leave, 0}, {Do::Leave, 1}, {Do::Leave, 2}, {Do::Leave, 3}, {Do::Leave, 4}, {Do::Stop, 2},
          {Do::Attack, 3}, {Do::Run, 1},  {Do::Enter, 4}, {Do::Enter, 3}, {Do::Enter, 2}, {Do::Enter, 1}, {Do::Enter, 0}}},
        {"interleaved",
         {{Do::Leave, 2}, {Do::Leave, 0}, {Do::Enter, 2}, {Do::Attack, 0}, {Do::Leave, 4}, {Do::Enter, 0}, {Do::Run, 3},
          {Do::Leave, 1}, {Do::Enter, 4}, {Do::Stop, 3}, {Do::Enter, 1}, {Do::Leave, 3}, {Do::Leave, 2}, {Do::Enter, 3},
          {Do::Enter, 2}}},
        {"copied and destroyed",
         {{Do::Run, 1},   {Do::Copy, 1},  {Do::Destroy, 0}, {Do::Leave, 5}, {Do::Copy, 3},  {Do::Leave, 3},
          {Do::Copy, 3},  {Do::Destroy, 2}, {Do::Enter, 5}, {Do::Run, 6},   {Do::Destroy, 4}, {Do::Enter, 3}}},
    };
    struct Machine {
        engine::Animator* live;
        engine::Animator* twin;
        bool in = true;
    };
    // Clips of different lengths, short enough to wrap every few frames, so
    // that no two clocks run alike.
    const auto make = [](GameObject* object, int k) {
        auto* a = object->AddComponent<engine::Animator>();
        a->AddParameter("running", Type::Bool);
        a->AddParameter("attack", Type::Trigger);
        a->AddState("Idle", 0.07f + 0.011f * static_cast<float>(k));
        a->AddState("Run", 0.05f + 0.017f * static_cast<float>(k));
        a->AddState("Attack", 0.13f);
        a->AddTransition("Idle", "Run", "running", true);
        a->AddTransition("Run", "Idle", "running", false);
        a->AddTransition("", "Attack", "attack");
        a->AddTransition("Attack", "Idle", "running", false);
        a->AddTransition("Attack", "Run", "running", true);
        return a;
    };
    const auto twinOf = [](GameObject* live) {
        GameObject* twin = GameObject::Instantiate(*live);
        twin->SetActive(false);
        return twin->GetComponent<engine::Animator>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::vector<Machine> machines;
        for (int k = 0; k < 5; ++k) {
            GameObject* twin = GameObject::Create("Twin");
            twin->SetActive(false);
            machines.push_back({make(GameObject::Create("Machine"), k), make(twin, k)});
        }
        const auto frames = [&](int count) {
            for (int f = 0; f < count; ++f) {
                Frames(1);
                for (std::size_t k = 0; k < machines.size(); ++k) {
                    Machine& m = machines[k];
                    if (!m.live) continue;
                    if (m.in) m.twin->Evaluate(engine::Time::deltaTime());
                    ASSERT_EQ(m.live->currentState(), m.twin->currentState()) << "machine " << k;
                    ASSERT_EQ(m.live->stateTime(), m.twin->stateTime()) << "machine " << k;
                }
            }
        };
        frames(4);
        for (const Step& step : c.steps) {
            Machine& m = machines[static_cast<std::size_t>(step.machine)];
            ASSERT_NE(m.live, nullptr);
            switch (step.what) {
            case Do::Leave: m.live->SetEnabled(false); break;
            case Do::Enter: m.live->SetEnabled(true); break;
            case Do::Run:
            case Do::Stop:
                for (engine::Animator* a : {m.live, m.twin}) a->SetBool("running", step.what == Do::Run);
                break;
            case Do::Attack:
                for (engine::Animator* a : {m.live, m.twin}) a->SetTrigger("attack");
                break;
            case Do::Copy: {
                // A copy starts from where its original is now, in the world or not.
                auto* copy = GameObject::Instantiate(*m.live->gameObject())->GetComponent<engine::Animator>();
                engine::Animator* twin = twinOf(m.twin->gameObject());
                machines.push_back({copy, twin, copy->enabled()});
                break;
            }
            case Do::Destroy:
                GameObject::DestroyImmediate(m.live->gameObject());
                m.live = nullptr;
                break;
            }
            for (Machine& each : machines) each.in = each.live && each.live->enabled();
            frames(3);
            if (HasFatalFailure()) return;
        }
    }
}

} // namespace
} // namespace enginetest
