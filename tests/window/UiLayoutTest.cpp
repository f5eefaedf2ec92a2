// The UI laid out as the player sees it: rectangles from anchors and
// offsets, drawing order, and what a pointer touches.
#include "window/core/UiLayout.h"

#include "RenderFixture.h"

namespace ui_layout_test {

using rendertest::SceneFixture;
using render::BuildUiFrame;
using render::SceneRoots;
using render::UiCanvas;

class UiLayout : public SceneFixture {
protected:
    // The layout is built from the scene roots as they stand at the call, so a test finishes its
    // objects and flags before asking for it.
    render::UiFrame Layout(int w, int h) { return BuildUiFrame(SceneRoots(), UiCanvas::ForWindow(w, h)); }
    // Looks an object up by id and gives nullptr when it has no node. The pointer reaches into
    // f.nodes, so the frame must outlive it; that is why the tests keep the frame in a local.
    static const render::UiNode* Node(const render::UiFrame& f, const engine::GameObject* o) {
        const int k = f.FindObject(o->id());
        return k < 0 ? nullptr : &f.nodes[static_cast<std::size_t>(k)];
    }
};

TEST_F(UiLayout, ReferencePixelsScaleWithTheWindow) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject* box = Ui("Box", canvas, {0.5f, 0.5f}, {400, 200});
    // Half the reference size: every reference pixel is half a window pixel.
    const auto f = Layout(960, 540);
    const auto* n = Node(f, box);
    ASSERT_NE(n, nullptr);
    // The window's centre is (480, 270) and the 400 by 200 box shrinks to 200 by 100, so it
    // reaches 100 pixels to each side and 50 up and down.
    EXPECT_FLOAT_EQ(n->rect.min.x, 380.0f);
    EXPECT_FLOAT_EQ(n->rect.min.y, 220.0f);
    EXPECT_FLOAT_EQ(n->rect.max.x, 580.0f);
    EXPECT_FLOAT_EQ(n->rect.max.y, 320.0f);
}

TEST_F(UiLayout, AnchorsCountFromTheBottomLeftButWindowRowsFromTheTop) {
    engine::GameObject* o = engine::GameObject::Create("Corner");
    auto* rect = o->AddComponent<engine::UIRect>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    // With both anchors in one corner there is nothing to stretch, so the offsets alone give the
    // size: 220 - 20 = 200 wide and 140 - 40 = 100 tall.
    rect->offsetMin = {20, 40};
    rect->offsetMax = {220, 140};
    const auto f = Layout(1920, 1080);
    const auto* n = Node(f, o);
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->rect.min.x, 20.0f);
    EXPECT_FLOAT_EQ(n->rect.max.x, 220.0f);
    // 40 to 140 above the bottom edge of a 1080-row window.
    EXPECT_FLOAT_EQ(n->rect.max.y, 1040.0f);
    // Rows grow downwards, so the upper edge is the smaller number: 1080 - 140 = 940.
    EXPECT_FLOAT_EQ(n->rect.min.y, 940.0f);
}

TEST_F(UiLayout, AWiderWindowStretchesAnchorsAndKeepsOffsetsToItsHeight) {
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    auto* rect = bar->AddComponent<engine::UIRect>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // Both anchors lie on the top edge, so -100 puts the lower side 100 reference pixels beneath
    // it, while the x anchors 0 and 1 span the whole width.
    rect->offsetMin = {0, -100};
    rect->offsetMax = {0, 0};
    const auto f = Layout(2560, 1080);  // 21:9
    const auto* n = Node(f, bar);
    ASSERT_NE(n, nullptr);
    // Scale follows the height here. Taken from the width it would be 2560 / 1920, about 1.33, and
    // the bar would come out 133 rows tall.
    EXPECT_FLOAT_EQ(f.canvas.scale, 1.0f);
    EXPECT_FLOAT_EQ(n->rect.size().x, 2560.0f);
    EXPECT_FLOAT_EQ(n->rect.size().y, 100.0f);
    EXPECT_FLOAT_EQ(n->rect.min.y, 0.0f);
}

TEST_F(UiLayout, ChildrenSitInTheirParentAndAnObjectWithoutARectPassesItOn) {
    engine::GameObject* panel = Ui("Panel", nullptr, {0.25f, 0.5f}, {800, 600});
    engine::GameObject* group = engine::GameObject::Create("Group", panel);  // no UIRect
    engine::GameObject* child = Ui("Child", group, {1.0f, 1.0f}, {100, 100});
    const auto f = Layout(1920, 1080);
    const auto* p = Node(f, panel);
    const auto* c = Node(f, child);
    ASSERT_TRUE(p && c);
    EXPECT_EQ(Node(f, group), nullptr);
    // Centred on the panel's top-right corner.
    EXPECT_FLOAT_EQ(c->rect.centre().x, p->rect.max.x);
    EXPECT_FLOAT_EQ(c->rect.centre().y, p->rect.min.y);
    // The parent index skips the group, which has no node, and names the nearest ancestor that has
    // one.
    EXPECT_EQ(c->parent, f.FindObject(panel->id()));
}

TEST_F(UiLayout, DrawsParentsFirstAndSiblingsInOrderAndSkipsHiddenBranches) {
    engine::GameObject* a = Panel("A", nullptr, glm::vec4(1));
    engine::GameObject* a1 = Panel("A1", a, glm::vec4(1));
    engine::GameObject* hidden = Panel("Hidden", a, glm::vec4(1));
    engine::GameObject* underHidden = Panel("UnderHidden", hidden, glm::vec4(1));
    engine::GameObject* a2 = Panel("A2", a, glm::vec4(1));
    engine::GameObject* b = Panel("B", nullptr, glm::vec4(1));
    // Only this object is switched off. UnderHidden stays active itself and must still vanish with
    // its ancestor, which leaves four nodes of the six objects.
    hidden->SetActive(false);
    const auto f = Layout(1920, 1080);
    ASSERT_EQ(f.nodes.size(), 4u);
    EXPECT_EQ(f.nodes[0].object, a);
    EXPECT_EQ(f.nodes[1].object, a1);
    EXPECT_EQ(f.nodes[2].object, a2);
    // B comes after A2 because a root's whole branch is listed before the next root.
    EXPECT_EQ(f.nodes[3].object, b);
    EXPECT_EQ(Node(f, underHidden), nullptr);
}

TEST_F(UiLayout, ThePointerReachesTheTopmostCatcherAndCaptionsBelongToTheirButton) {
    Panel("Back", nullptr, {0.2f, 0.2f, 0.2f, 1.0f});
    engine::Button* play = ButtonAt("Play", nullptr, {0.5f, 0.5f}, {400, 200});
    engine::GameObject* caption = Ui("Caption", play->gameObject(), {0.5f, 0.5f}, {300, 100});
    caption->AddComponent<engine::Label>()->text = "Play";
    const auto f = Layout(1920, 1080);
    const int hit = f.HitTest({960, 540});
    ASSERT_GE(hit, 0);
    // The hit goes through OwningButton, so the check asks which button a press would reach, not
    // which node was touched.
    EXPECT_EQ(f.nodes[static_cast<std::size_t>(f.OwningButton(hit))].button, play);
    // Off the button the panel under it takes the pointer, and it is no button.
    const int miss = f.HitTest({100, 100});
    // The button spans 760 to 1160 across and 440 to 640 down, so (100, 100) is well clear of it.
    ASSERT_GE(miss, 0);
    EXPECT_EQ(f.OwningButton(miss), -1);
}

TEST_F(UiLayout, SeeThroughImagesAndLabelsLetThePointerPass) {
    engine::Button* under = ButtonAt("Under", nullptr, {0.5f, 0.5f}, {400, 200});
    Panel("Glass", nullptr, {1, 1, 1, 0.0f});
    // This rectangle spans 460 to 1460 by 240 to 840, so it lies over the whole button and over
    // the tested point.
    engine::GameObject* text = Ui("Text", nullptr, {0.5f, 0.5f}, {1000, 600});
    text->AddComponent<engine::Label>()->text = "Over the button";
    const auto f = Layout(1920, 1080);
    const int hit = f.HitTest({960, 540});
    ASSERT_GE(hit, 0);
    EXPECT_EQ(f.nodes[static_cast<std::size_t>(hit)].button, under);
}

TEST_F(UiLayout, OnlyReachableInteractableButtonsTakeFocus) {
    engine::Button* a = ButtonAt("A", nullptr, {0.3f, 0.5f}, {200, 100});
    engine::Button* off = ButtonAt("Off", nullptr, {0.5f, 0.5f}, {200, 100});
    engine::Button* covered = ButtonAt("Covered", nullptr, {0.7f, 0.5f}, {200, 100});
    off->interactable = false;
    // Covered spans 1244 to 1444 by 490 to 590 and this image 1144 to 1544 by 390 to 690, so no
    // part of the button shows. A ends at 676 and stays clear.
    Ui("Cover", nullptr, {0.7f, 0.5f}, {400, 300})->AddComponent<engine::Image>();
    const auto f = Layout(1920, 1080);
    const auto list = f.FocusableButtons();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(f.nodes[static_cast<std::size_t>(list[0])].button, a);
    (void)covered;
}

TEST_F(UiLayout, TextKnowsWhatItIsDrawnOver) {
    engine::GameObject* dark = Panel("Dark", nullptr, {0.1f, 0.1f, 0.2f, 1.0f});
    engine::GameObject* label = Ui("Label", dark, {0.5f, 0.5f}, {100, 50});
    label->AddComponent<engine::Label>()->text = "x";
    engine::GameObject* hud = Ui("Hud", nullptr, {0.5f, 0.9f}, {100, 50});
    hud->AddComponent<engine::Label>()->text = "y";
    const auto f = Layout(1920, 1080);
    EXPECT_EQ(Node(f, label)->backdrop, glm::vec4(0.1f, 0.1f, 0.2f, 1.0f));
    // No image lies behind this label, and an alpha of zero is how the backdrop says so.
    EXPECT_EQ(Node(f, hud)->backdrop.a, 0.0f);
}

} // namespace
