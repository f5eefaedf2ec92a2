// What a prey or prop looks like follows the kind it counts as: a level may
// give a counted kind to a wanderer the world built as something else, and
// the player must see what the counter asks for.
#include <gtest/gtest.h>

#include "content/level/CountedModel.h"
#include "engine/Look.h"
#include "LevelFixture.h"

using game::Family;
using game::Mode;

namespace leveltest {
namespace counted_model_test {

class CountedModelTest : public LevelSceneFixture {
protected:
    // The model a thing shows: the one the scene built, unless the kind it
    // counts as now asks for another.
    static std::string Shown(const engine::GameObject& thing) {
        const engine::GameObject* model = thing.FindChild("Model");
        if (!model) return "no model";
        const auto counted = content::level::CountedModel(*model);
        if (!counted.empty()) return std::string(counted);
        const auto* look = model->GetComponent<engine::Look>();
        return look ? look->mesh : "no look";
    }
    static bool ShowsKind(const std::string& model, int id) {
        const auto kind = game::ObjectiveKindOf(id);
        if (!kind) return true;  // counts nothing: any look will do
        if (*kind == game::ObjectiveKind::Human) return model.starts_with("Person");
        return model == content::level::ModelOfKind(*kind);
    }
};

TEST_F(CountedModelTest, TheWandererThatCountsAsARabbitLooksLikeARabbit) {
    // The Gorillas' first Village level asks for two rabbits and gives the
    // rabbit kind to the village's last sheep.
    Choose(Family::Gorilla, Mode::Village, 0);
    Play();
    std::vector<const engine::GameObject*> rabbits;
    for (const AnimalAttack* prey : Under<AnimalAttack>(*Controller().Village))
        if (prey->ID == static_cast<int>(game::ObjectiveKind::Rabbit)) rabbits.push_back(prey->gameObject());
    ASSERT_EQ(rabbits.size(), 1u);
    const engine::GameObject* model = rabbits[0]->FindChild("Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<engine::Look>()->mesh, "Sheep");  // what the world built
    EXPECT_EQ(content::level::CountedModel(*model), "Rabbit");
}

TEST_F(CountedModelTest, EveryPreyAndPropOfEveryLevelShowsTheKindItCountsAs) {
    for (int f = 0; f < 4; ++f)
        for (int m = 0; m < 2; ++m)
            for (int level = 0; level < 10; ++level) {
                SCOPED_TRACE(testing::Message() << "family " << f << " mode " << m << " level " << level);
                Choose(static_cast<Family>(f), static_cast<Mode>(m), level);
                Play();
                // What the player can meet: the live prey and props of the level and its world.
                for (const engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Prey")) {
                    if (const auto* prey = o->GetComponent<AnimalAttack>()) {
                        EXPECT_TRUE(ShowsKind(Shown(*o), prey->ID)) << o->name() << " counts as " << prey->ID << ", shows " << Shown(*o);
                    }
                }
                for (const engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Prop")) {
                    if (const auto* prop = o->GetComponent<ObjectBreak>()) {
                        EXPECT_TRUE(ShowsKind(Shown(*o), prop->myID)) << o->name() << " counts as " << prop->myID << ", shows " << Shown(*o);
                    }
                }
            }
}

} // namespace counted_model_test
} // namespace leveltest
