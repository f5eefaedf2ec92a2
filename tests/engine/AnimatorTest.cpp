// The animator as state: parameters, trigger counts, and transitions taken
// once a frame after Update while it is in the world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animator.h"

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

} // namespace
} // namespace enginetest
