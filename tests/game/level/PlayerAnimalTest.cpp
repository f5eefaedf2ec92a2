// The animal-controller component: the stick moves and turns the animal, it
// stays on the ground and outside solids, the attack control makes it bite.
#include <gtest/gtest.h>

#include "game/AnimalControl/AttackControl.h"
#include "game/AnimalControl/PlayerAnimal.h"
#include "game/AnimalControl/SolidObstacle.h"
#include "LevelFixture.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Rigidbody.h"

namespace leveltest {
namespace player_animal_test {

// Steers one animal through simulated frames of 1/60 s and compares where it stands and faces with
// the speeds set on its PlayerAnimal. The stick goes in through the global input axes, so a test
// sets it first and then runs frames. The animator on the same object takes the gait flags and the
// attack trigger, which the tests read back.
class PlayerAnimalTest : public LevelPartsFixture {
protected:
    // The expected distances and angles are worked out from these speeds; the closing frame lets
    // the components start.
    PlayerAnimalTest() {
        animal = Make("Animal", {0, 0, 0}, "Animal");
        animator = animal->AddComponent<engine::Animator>();
        mover = animal->AddComponent<PlayerAnimal>();
        mover->WalkSpeed = 5.0f;
        mover->RunSpeed = 12.0f;
        mover->TurnSpeed = 540.0f;
        Frames(1);
    }
    static void Stick(float h, float v) {
        engine::Input::SetAxis("Horizontal", h);
        engine::Input::SetAxis("Vertical", v);
    }
    // Zero along +Z and growing towards +X, so a stick pushed fully right should end at 90.
    float Yaw() const { return glm::degrees(std::atan2(animal->forward().x, animal->forward().z)); }

    engine::GameObject* animal = nullptr;
    engine::Animator* animator = nullptr;
    PlayerAnimal* mover = nullptr;
};

TEST_F(PlayerAnimalTest, StickSetsGaitAndSpeed) {
    struct Case {
        float push;
        float metres;  // along +Z in one second
        const char* gait;
    };
    for (const Case& c : {Case{1.0f, 12.0f, "run"}, Case{0.45f, 2.5f, "walk"}, Case{0.05f, 0.0f, "idle"}}) {
        SCOPED_TRACE(testing::Message() << "push " << c.push);
        animal->SetPosition({0, 0, 0});
        Stick(0.0f, c.push);
        Frames(60);
        EXPECT_NEAR(animal->position().z, c.metres, 1e-3f);
        EXPECT_NEAR(animal->position().x, 0.0f, 1e-5f);
        for (const char* gait : {"idle", "walk", "run"}) EXPECT_EQ(animator->GetBool(gait), std::string(gait) == c.gait) << gait;
    }
}

TEST_F(PlayerAnimalTest, TurnsTowardsTheStickAtItsTurnRateBeforeRunningThatWay) {
    Stick(1.0f, 0.0f);
    Frames(1);
    // 540 degrees a second is 9 in a frame of 1/60 s, so the ten frames up to the next check make
    // the full 90.
    EXPECT_NEAR(Yaw(), 9.0f, 1e-3f);
    Frames(9);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
    // Taken after the turn, so that the 12 m below hold straight running only.
    const float x = animal->position().x;
    Frames(60);
    EXPECT_NEAR(animal->position().x - x, 12.0f, 1e-3f);
    EXPECT_NEAR(animal->up().y, 1.0f, 1e-6f);
}

TEST_F(PlayerAnimalTest, StaysOnTheGroundAndOutsideASolidButNotOneThatPhysicsThrows) {
    engine::GameObject* wall = Make("Wall", {0, 0, 6});
    auto* solid = wall->AddComponent<SolidObstacle>();
    solid->HalfWidth = 4.0f;
    solid->HalfDepth = 1.0f;
    animal->SetPosition({0, 5, 0});
    Stick(0.0f, 1.0f);
    Frames(60);
    EXPECT_EQ(animal->position().y, 0.0f);
    // The wall's near face is at z = 5 and the animal's centre stops a body radius short of it;
    // unhindered it would have run to 12.
    EXPECT_NEAR(animal->position().z, 6.0f - 1.0f - mover->BodyRadius, 1e-4f);

    engine::RigidbodyDef thrown = engine::DefaultRigidbodyDef();
    // Without gravity the wall cannot drop out of the way, so passing its far face at z = 7 shows
    // that the animal ignores it.
    thrown.useGravity = false;
    wall->AddComponent<engine::Rigidbody>(thrown);
    Frames(60);
    EXPECT_GT(animal->position().z, 10.0f);
}

TEST_F(PlayerAnimalTest, SwitchedOffItNeitherMovesNorTurns) {
    mover->SetEnabled(false);
    Stick(1.0f, 1.0f);
    Frames(60);
    EXPECT_EQ(animal->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(Yaw(), 0.0f);
}

TEST_F(PlayerAnimalTest, AttackControlMakesTheAnimalInPlayBiteAndLunge) {
    engine::GameObject* button = Make("Attack1");
    auto* control = button->AddComponent<AttackControl>();
    Stick(0.0f, 0.0f);
    control->Attack();
    EXPECT_EQ(animator->parameters().back().first, "IsAttack");
    EXPECT_EQ(animator->parameters().back().second.fired, 1);
    Frames(60);
    // The stick is centred, so the whole distance comes from the lunge.
    EXPECT_NEAR(animal->position().z, mover->LungeSpeed * mover->AttackTime, 0.2f);
    animal->SetActive(false);
    control->Attack();  // no animal in play: nothing to do
    EXPECT_EQ(animator->parameters().back().second.fired, 1);
}

} // namespace
} // namespace leveltest
