// Where the player animal eats: what touches its jaws or the front of its
// body is eaten, with each family's build (a dino's belly high over the
// street, a gorilla's arms reaching out to its sides), through the level
// scene's own colliders and triggers.
#include <gtest/gtest.h>

#include "content/menu/AnimalRoster.h"
#include "engine/CapsuleCollider.h"
#include "LevelFixture.h"

using game::Family;
using game::Mode;

namespace leveltest {
namespace eating_reach_test {

class EatingReachTest : public LevelSceneFixture {};

TEST_F(EatingReachTest, APersonUnderTheFrontOfTheBodyIsEaten) {
    struct Case {
        Family family;
        glm::vec3 spot;  // in the animal's own space, at the model's scale 1
        const char* where;
    };
    const Case cases[] = {
        {Family::Dino, {0.0f, 0.0f, -0.2f}, "under the belly"},
        {Family::Bear, {0.0f, 0.0f, -0.2f}, "under the chest"},
        {Family::Gorilla, {0.0f, 0.0f, -0.2f}, "under the chest"},
        {Family::Gorilla, {2.0f, 0.0f, 1.0f}, "at arm's reach"},
        {Family::Tiger, {0.0f, 0.0f, -0.2f}, "under the chest"},
    };
    for (const Case& c : cases)
        for (int animal = 0; animal < 3; ++animal) {
            const float size = content::menu::Roster(c.family).animals[static_cast<std::size_t>(animal)].size;
            SCOPED_TRACE(testing::Message() << "family " << static_cast<int>(c.family) << " animal " << animal << " " << c.where);
            Choose(c.family, Mode::City, 0, animal);
            Play();
            engine::GameObject* player = engine::GameObject::FindWithTag("Animal");
            ASSERT_NE(player, nullptr);
            // A townsperson of the level, walking its route as the level started it.
            engine::GameObject* person = nullptr;
            for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Prey"))
                if (o->GetComponent<AnimalAttack>()->ID == static_cast<int>(game::ObjectiveKind::Human)) person = o;
            ASSERT_NE(person, nullptr);
            const auto* body = person->GetComponent<engine::CapsuleCollider>();
            ASSERT_TRUE(body->enabled());
            person->SetPosition(player->position() + player->rotation() * (c.spot * size));
            Frames(2);
            EXPECT_FALSE(body->enabled()) << "not eaten";
            EXPECT_EQ(AnimalAttack::Currentscore, 10);
        }
}

} // namespace eating_reach_test
} // namespace leveltest
