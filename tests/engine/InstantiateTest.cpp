// Instantiate: a deep copy of an object, its subtree and its components, whose
// references into the original subtree point into the copy.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Registry.h"

namespace enginetest {
namespace instantiate_test {

using engine::GameObject;
using engine::Handle;

// Has no state of its own. It gives the component handles in Holder something to point to.
class Marker : public engine::Behaviour {
    ENGINE_COMPONENT(Marker)
};

// Carries one handle for each case the copy must treat differently: the object itself, a
// descendant, an object outside the subtree, components on both sides, and a list that mixes them.
class Holder : public engine::Behaviour {
    ENGINE_COMPONENT(Holder)
public:
    int score = 0;
    Handle<GameObject> self, child, outside;
    Handle<Marker> childMarker;
    Handle<engine::Component> outsideMarker;
    std::vector<Handle<GameObject>> list;
    // Awake overwrites this, so it tells which position the object had at the moment it woke.
    glm::vec3 positionAtAwake{-1.0f};

    void Awake() override { positionAtAwake = gameObject()->position(); }
    void Bump() { ++score; }
};

// Builds Root (Holder) > Child (Marker) > Leaf, with Outside (Marker) standing alone. Outside is
// created last, which lets a test compare a copy's id with it to show that the copy is newer than
// the whole fixture.
class Instantiate : public EngineFixture {
protected:
    Instantiate() {
        // Registers Bump by name, which is how Button::Bind refers to it in the button test.
        engine::Describe<Holder>("Holder").Field("score", &Holder::score).Operation("Bump", &Holder::Bump);
        root = GameObject::Create("Root");
        root->SetLocalPosition({1, 2, 3});
        holder = root->AddComponent<Holder>();
        holder->score = 7;
        GameObject* child = GameObject::Create("Child", root);
        child->SetLocalPosition({0, 1, 0});
        leaf = GameObject::Create("Leaf", child);
        outside = GameObject::Create("Outside");
        holder->self = root;
        holder->child = child;
        holder->outside = outside;
        holder->childMarker = child->AddComponent<Marker>();
        holder->outsideMarker = outside->AddComponent<Marker>();
        // Inner, outer and inner again: the two inner entries must move to the copy while the
        // middle one stays as it is.
        holder->list = {child, outside, leaf};
    }
    GameObject* root = nullptr;
    GameObject* leaf = nullptr;
    GameObject* outside = nullptr;
    Holder* holder = nullptr;
};

TEST_F(Instantiate, DeepCopyPointsInnerReferencesIntoTheCopy) {
    GameObject* copy = GameObject::Instantiate(*root);

    ASSERT_NE(copy, root);
    EXPECT_GT(copy->id(), outside->id());
    EXPECT_EQ(copy->name(), "Root");
    EXPECT_EQ(copy->localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(copy->childCount(), 1u);
    GameObject* copyChild = copy->GetChild(0);
    ASSERT_EQ(copyChild->childCount(), 1u);
    GameObject* copyLeaf = copyChild->GetChild(0);
    EXPECT_NE(copyChild, holder->child.get());
    EXPECT_EQ(copyChild->localPosition(), glm::vec3(0, 1, 0));

    // The values below split by where the original handle pointed. Handles to Root, Child, Leaf or
    // Child's Marker lead to their counterparts in the copy, while those to Outside and its Marker
    // are kept, and plain data such as the score is copied.
    Holder* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h, holder);
    EXPECT_EQ(h->score, 7);
    EXPECT_EQ(h->self.get(), copy);
    EXPECT_EQ(h->child.get(), copyChild);
    EXPECT_EQ(h->outside.get(), outside);
    EXPECT_EQ(h->childMarker.get(), copyChild->GetComponent<Marker>());
    EXPECT_EQ(h->outsideMarker.get(), outside->GetComponent<Marker>());
    ASSERT_EQ(h->list.size(), 3u);
    EXPECT_EQ(h->list[0].get(), copyChild);
    EXPECT_EQ(h->list[1].get(), outside);
    EXPECT_EQ(h->list[2].get(), copyLeaf);

    // The original is untouched.
    EXPECT_EQ(holder->self.get(), root);
    EXPECT_EQ(holder->list[2].get(), leaf);
    EXPECT_EQ(root->childCount(), 1u);

    // And the two are independent: destroying the copy leaves the original's references alive.
    GameObject::DestroyImmediate(copy);
    Frames(1);
    EXPECT_EQ(holder->child.get(), root->GetChild(0));
    EXPECT_EQ(holder->childMarker.get(), root->GetChild(0)->GetComponent<Marker>());
}

TEST_F(Instantiate, CopyComesToLifeAtOnceAndStartsNextFrame) {
    GameObject* original = GameObject::Create("Original");
    AddProbe(original, "p");
    Frames(1);
    trace.clear();

    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = GameObject::Instantiate(*original, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable"})) << "only the copy wakes";
    Frames(1);
    // Both probes write the label "p", since the copy takes the label and the trace pointer from
    // the original. Only one Start shows up because the original had started in the earlier frame.
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
    // The original had counted 1 when it was copied, so the copy begins at 1 and its first Update
    // makes it 2.
    EXPECT_EQ(copy->GetComponent<Probe>()->updates, 2) << "the count it was copied with, plus its own first";
    EXPECT_EQ(original->GetComponent<Probe>()->updates, 2);

    // An inactive original gives an inactive copy that has not woken.
    original->SetActive(false);
    trace.clear();
    // The original has woken before, yet the copy has not: a copy goes through its own lifecycle
    // from the beginning.
    GameObject* sleeper = GameObject::Instantiate(*original);
    EXPECT_FALSE(sleeper->activeSelf());
    EXPECT_TRUE(trace.empty());
    sleeper->SetActive(true);
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable"}));
}

TEST_F(Instantiate, CopyMayGoUnderTheOriginalItself) {
    // A spawner that puts copies of itself, or of its subtree, inside itself.
    struct Case {
        const char* where;
        std::function<GameObject*()> parent;
    };
    // The parents are given as functions so that they are looked up in the tree as it stands when
    // a case runs.
    const Case cases[] = {
        {"under the original", [this] { return root; }},
        {"under a child of the original", [this] { return root->GetChild(0); }},
        {"under a leaf of the original", [this] { return leaf; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::size_t before = Eng().AllObjects().size();
        GameObject* parent = c.parent();
        GameObject* copy = GameObject::Instantiate(*root, parent);
        EXPECT_EQ(copy->parent(), parent);
        // The new copy becomes part of the subtree being copied. The count proves that the copying
        // does not go on into its own result.
        EXPECT_EQ(Eng().AllObjects().size(), before + 3) << "the subtree as it was: root, child, leaf";
        EXPECT_EQ(copy->GetComponent<Holder>()->child.get(), copy->GetChild(0));
        // Removes the copy so that the next case starts from the same three-object tree.
        GameObject::DestroyImmediate(copy);
        Frames(1);
    }
}

TEST_F(Instantiate, PoseIsSetBeforeTheCopyWakes) {
    GameObject* copy = GameObject::Instantiate(*root, glm::vec3(9, 8, 7), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The original woke at (1, 2, 3), so this value can come only from the copy's own Awake, run
    // after the pose was set.
    EXPECT_EQ(copy->GetComponent<Holder>()->positionAtAwake, glm::vec3(9, 8, 7));
    // A quarter turn about +Y carries the forward axis from +Z to +X.
    EXPECT_NEAR(copy->forward().x, 1.0f, 1e-5f);
}

TEST_F(Instantiate, CopiedButtonRunsTheCopysOperation) {
    auto* button = root->GetChild(0)->AddComponent<engine::Button>();
    ASSERT_TRUE(button->Bind(holder, "Bump"));
    int wired = 0;
    // A plain closure has no target to redirect, so the copied button calls the same lambda and
    // counts in the same variable.
    button->Wire("Count", std::nullopt, [&wired] { ++wired; });

    GameObject* copy = GameObject::Instantiate(*root);
    Holder* copyHolder = copy->GetComponent<Holder>();
    copy->GetChild(0)->GetComponent<engine::Button>()->Click();

    // The copy took over the score of 7, and its button raises the copy's own value to 8. The
    // original stays at 7 because its Bump was not called.
    EXPECT_EQ(copyHolder->score, 8);
    EXPECT_EQ(holder->score, 7);
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(copy->GetChild(0)->GetComponent<engine::Button>()->listeners[0].target.get(), copyHolder);
}

} // namespace
} // namespace enginetest
