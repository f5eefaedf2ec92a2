// FindWithTag answers from the tag index: only objects active in the
// hierarchy, in creation order, kept right through re-tags, activity changes
// and destruction.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace enginetest {
namespace tag_index_test {

using engine::GameObject;
using Objects = std::vector<GameObject*>;

class Tags : public EngineFixture {
protected:
    // The tag is set before the activity, so an object made inactive has to drop out of the index
    // under a tag it already has.
    GameObject* Tagged(const char* name, const char* tag, bool active = true, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->SetTag(tag);
        o->SetActive(active);
        return o;
    }
    static const Objects& Enemies() { return GameObject::FindGameObjectsWithTag("Enemy"); }
};

TEST_F(Tags, OnlyActiveObjectsInCreationOrder) {
    GameObject* e1 = Tagged("E1", "Enemy", false);
    GameObject* e2 = Tagged("E2", "Enemy");
    GameObject* e3 = Tagged("E3", "Enemy");
    GameObject* hidden = Tagged("Hidden", "Untagged", false);
    GameObject* e4 = Tagged("E4", "Enemy", true, hidden);
    Tagged("P", "Player");

    EXPECT_EQ(GameObject::FindWithTag("Enemy"), e2);
    // e1 is off itself; e4 is switched on but its parent is not, and activity in the hierarchy is
    // what counts.
    EXPECT_EQ(Enemies(), (Objects{e2, e3}));

    // Activated later, still found in creation order.
    e1->SetActive(true);
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), e1);
    // e1 comes first although it was activated after e2 and e3: creation order, not the order of
    // joining.
    EXPECT_EQ(Enemies(), (Objects{e1, e2, e3, e4}));

    hidden->SetActive(false);
    EXPECT_EQ(Enemies(), (Objects{e1, e2, e3}));
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Untagged").empty()) << "untagged objects are not indexed";
}

TEST_F(Tags, ReTagDeactivateAndDestroy) {
    GameObject* e1 = Tagged("E1", "Enemy");
    GameObject* e2 = Tagged("E2", "Enemy");
    GameObject* e3 = Tagged("E3", "Enemy");
    GameObject* e4 = Tagged("E4", "Enemy");

    e1->SetTag("Friend");
    EXPECT_EQ(Enemies(), (Objects{e2, e3, e4}));
    EXPECT_EQ(GameObject::FindWithTag("Friend"), e1);

    e2->SetActive(false);
    e2->SetTag("Friend");  // re-tagged while inactive: found under the new tag once active
    e2->SetActive(true);
    // e2 joins its new tag on activation, behind e1, which was created earlier, and not under
    // Enemy again.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Friend"), (Objects{e1, e2}));
    EXPECT_EQ(Enemies(), (Objects{e3, e4}));

    GameObject::Destroy(e3);
    EXPECT_EQ(Enemies(), (Objects{e3, e4})) << "still there until the end of the frame";
    Frames(1);
    EXPECT_EQ(Enemies(), (Objects{e4}));
    // Unlike Destroy above, this takes the object out without waiting for a frame.
    GameObject::DestroyImmediate(e4);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST_F(Tags, SceneAndCopiedObjectsAreIndexedWhenTheyJoin) {
    GameObject* built = nullptr;
    AddScene("Level", [&] {
        built = Tagged("Built", "Enemy");
        // Tagged has set the tag by now, but an object still being built does not count as active,
        // so queries during a load do not meet it.
        EXPECT_TRUE(Enemies().empty()) << "not before the scene comes to life";
    });
    ASSERT_TRUE(Eng().LoadNow("Level"));
    EXPECT_EQ(Enemies(), (Objects{built}));

    GameObject* copy = GameObject::Instantiate(*built);
    EXPECT_EQ(copy->tag(), "Enemy");
    // The copy brings its tag along and is found at once, with no frame run in between.
    EXPECT_EQ(Enemies(), (Objects{built, copy}));
}

} // namespace
} // namespace enginetest
