// Keyboard and pad focus, taps, and which button a shortcut presses.
#include "window/core/ControlFinder.h"
#include "window/core/UiFocus.h"

#include "RenderFixture.h"

namespace ui_focus_test {

using rendertest::SceneFixture;

// Builds small scenes through the fixture and lays them out for a 1920 x 1080 window. Places are
// given as fractions with y growing upwards, while the frame and the pointers use window pixels
// with y growing downwards: {0.25, 0.5} is pixel (480, 540), and {0.9, 0.9} lies near the top at
// row 108.
class UiInput : public SceneFixture {
protected:
    // A frame shows the scene as it was at the call. After a button is shown, hidden or swapped,
    // the tests lay out again before they ask anything.
    render::UiFrame Layout() { return render::BuildUiFrame(render::SceneRoots(), render::UiCanvas::ForWindow(1920, 1080)); }
};

TEST_F(UiInput, TabWalksTheButtonsInDrawingOrderAndWraps) {
    engine::Button* a = ButtonAt("A", nullptr, {0.2f, 0.5f}, {200, 100});
    engine::Button* b = ButtonAt("B", nullptr, {0.5f, 0.5f}, {200, 100});
    engine::Button* c = ButtonAt("C", nullptr, {0.8f, 0.5f}, {200, 100});
    const auto f = Layout();
    render::UiFocus focus;
    // With nothing focused yet, the first step lands on the first button instead of skipping it.
    focus.Step(f, false);
    EXPECT_EQ(focus.focused(), a->gameObject()->id());
    focus.Step(f, false);
    focus.Step(f, false);
    EXPECT_EQ(focus.focused(), c->gameObject()->id());
    // From the last button the walk goes round to the first.
    focus.Step(f, false);
    EXPECT_EQ(focus.focused(), a->gameObject()->id());
    // True walks backwards, and from the first button that wraps to the last.
    focus.Step(f, true);
    EXPECT_EQ(focus.focused(), c->gameObject()->id());
    EXPECT_TRUE(focus.visible());
    (void)b;
}

TEST_F(UiInput, ArrowsGoToTheNearestButtonThatWay) {
    // A 2 x 2 grid, and a far button straight to the right of the top-left one.
    engine::Button* topLeft = ButtonAt("TL", nullptr, {0.2f, 0.7f}, {150, 80});
    engine::Button* topRight = ButtonAt("TR", nullptr, {0.4f, 0.7f}, {150, 80});
    engine::Button* bottomLeft = ButtonAt("BL", nullptr, {0.2f, 0.3f}, {150, 80});
    engine::Button* bottomRight = ButtonAt("BR", nullptr, {0.4f, 0.3f}, {150, 80});
    ButtonAt("Far", nullptr, {0.9f, 0.7f}, {150, 80});
    const auto f = Layout();
    render::UiFocus focus;
    focus.Move(f, {0, 0});  // the first arrow only shows the focus
    ASSERT_EQ(focus.focused(), topLeft->gameObject()->id());
    // TR and Far are both straight to the right of TL, at x = 768 and 1728 against 384; the nearer
    // one wins.
    focus.Move(f, {1, 0});
    EXPECT_EQ(focus.focused(), topRight->gameObject()->id());
    // Positive y is down here: the top row stands at pixel row 324 and the bottom row at 756.
    focus.Move(f, {0, 1});  // window rows grow downwards
    EXPECT_EQ(focus.focused(), bottomRight->gameObject()->id());
    focus.Move(f, {-1, 0});
    EXPECT_EQ(focus.focused(), bottomLeft->gameObject()->id());
    focus.Move(f, {-1, 0});  // nothing further left: stays
    EXPECT_EQ(focus.focused(), bottomLeft->gameObject()->id());
}

TEST_F(UiInput, FocusIsDroppedWhenItsButtonGoes) {
    engine::Button* a = ButtonAt("A", nullptr, {0.5f, 0.5f}, {200, 100});
    render::UiFocus focus;
    focus.Step(Layout(), false);
    ASSERT_EQ(focus.focused(), a->gameObject()->id());
    a->gameObject()->SetActive(false);
    // Hiding the button does not reach the focus by itself; Sync compares it with a new frame and
    // lets go of what is no longer there.
    focus.Sync(Layout());
    // 0 stands for no focus.
    EXPECT_EQ(focus.focused(), 0u);
}

TEST_F(UiInput, ATapClicksOnlyWhenItEndsOnTheButtonItStartedOn) {
    engine::Button* a = ButtonAt("A", nullptr, {0.25f, 0.5f}, {300, 200});
    engine::Button* b = ButtonAt("B", nullptr, {0.75f, 0.5f}, {300, 200});
    const auto f = Layout();
    render::UiPointers pointers;
    // The centres of the two buttons in window pixels: 0.25 and 0.75 of 1920, and half of 1080.
    const glm::vec2 onA{480, 540}, onB{1440, 540};
    EXPECT_EQ(pointers.Down(0, onA, f), render::UiPointers::Press::Button);
    // Held names the button a finger went down on, while the finger is still down.
    EXPECT_EQ(pointers.Held(0), a->gameObject()->id());
    // The click comes from Up, which returns the id of the button to press, or 0 for none.
    EXPECT_EQ(pointers.Up(0, onA, f), a->gameObject()->id());
    // Slid off onto another button: no click at all.
    pointers.Down(0, onA, f);
    EXPECT_EQ(pointers.Up(0, onB, f), 0u);
    // Two fingers at once, each its own tap.
    pointers.Down(16, onA, f);
    pointers.Down(17, onB, f);
    // The fingers lift in the other order than they landed, so each press has to be kept under its
    // own pointer number.
    EXPECT_EQ(pointers.Up(17, onB, f), b->gameObject()->id());
    EXPECT_EQ(pointers.Up(16, onA, f), a->gameObject()->id());
}

TEST_F(UiInput, PanelsAndDisabledButtonsSwallowTapsAndTheWorldGetsTheRest) {
    engine::Button* off = ButtonAt("Off", nullptr, {0.25f, 0.5f}, {300, 200});
    // The button is still drawn and still covers what lies behind it; it just cannot be pressed.
    off->interactable = false;
    // An image without a button: nothing to click, yet a tap on it must not reach the world.
    Ui("Panel", nullptr, {0.75f, 0.5f}, {300, 200})->AddComponent<engine::Image>();
    const auto f = Layout();
    render::UiPointers pointers;
    EXPECT_EQ(pointers.Down(0, {480, 540}, f), render::UiPointers::Press::Blocked);
    // Blocked is not a click: lifting on the same spot still returns 0.
    EXPECT_EQ(pointers.Up(0, {480, 540}, f), 0u);
    EXPECT_EQ(pointers.Down(0, {1440, 540}, f), render::UiPointers::Press::Blocked);
    // Midway between the two and near the top, where nothing is drawn, so the press is left to the
    // game.
    EXPECT_EQ(pointers.Down(0, {960, 100}, f), render::UiPointers::Press::Free);
}

TEST(BackRank, ClosingBeatsPausingBeatsExiting) {
    using engine::ButtonRole;
    // The lower rank is pressed first.
    EXPECT_LT(render::BackRank(ButtonRole::Back), render::BackRank(ButtonRole::Pause));
    EXPECT_LT(render::BackRank(ButtonRole::Pause), render::BackRank(ButtonRole::Exit));
    // These roles are no way back at all. Their -1 is lower than any real rank, so a search for
    // the lowest has to leave it out first.
    for (ButtonRole role : {ButtonRole::None, ButtonRole::Attack, ButtonRole::Confirm})
        EXPECT_EQ(render::BackRank(role), -1);
}

TEST_F(UiInput, EscapePressesTheTopmostWayBack) {
    // Stays on screen while the store is open, so Escape has two buttons to choose from.
    ButtonAt("Pause", nullptr, {0.9f, 0.9f}, {100, 100})->role = engine::ButtonRole::Pause;
    engine::GameObject* store = Ui("Store", nullptr, {0.5f, 0.5f}, {1200, 800});
    store->AddComponent<engine::Image>();
    // A name says nothing: only the role the scene gave counts.
    ButtonAt("StoreBuy", store, {0.5f, 0.5f}, {200, 100}, "CloseBuyBack");
    engine::Button* close = ButtonAt("StoreClose", store, {0.9f, 0.9f}, {100, 100});
    close->role = engine::ButtonRole::Back;
    auto f = Layout();
    int k = render::FindBackControl(f);
    // Without a match the result is negative, which would turn into a huge index in the cast
    // below; hence ASSERT and not EXPECT.
    ASSERT_GE(k, 0);
    EXPECT_EQ(f.nodes[static_cast<std::size_t>(k)].button, close);
    // With the store gone, Esc pauses.
    store->SetActive(false);
    // The old frame still holds the store's nodes, so it has to be replaced before asking again.
    f = Layout();
    k = render::FindBackControl(f);
    ASSERT_GE(k, 0);
    EXPECT_EQ(f.nodes[static_cast<std::size_t>(k)].object->name(), "Pause");
}

TEST_F(UiInput, TheAttackControlIsTheShownButtonThatAttacks) {
    engine::Button* attack = ButtonAt("Attack1", nullptr, {0.9f, 0.2f}, {200, 200});
    attack->role = engine::ButtonRole::Attack;
    // Same place and same role as the first, but hidden below: only being shown tells the two
    // apart.
    engine::Button* other = ButtonAt("Attack2", nullptr, {0.9f, 0.2f}, {200, 200}, "DinoAttack");
    other->role = engine::ButtonRole::Attack;
    // A decoy: it carries the text \"Attack\" but the role Pause, and must not be taken.
    ButtonAt("Pause", nullptr, {0.9f, 0.9f}, {100, 100}, "Attack")->role = engine::ButtonRole::Pause;
    other->gameObject()->SetActive(false);
    auto f = Layout();
    int k = render::FindAttackControl(f);
    ASSERT_GE(k, 0);
    EXPECT_EQ(f.nodes[static_cast<std::size_t>(k)].button, attack);
    attack->gameObject()->SetActive(false);
    // The decoy is still on screen, yet with both attack buttons hidden there is nothing to find.
    EXPECT_EQ(render::FindAttackControl(Layout()), -1);
}

TEST_F(UiInput, AttackPressesWhatIsInTheAttackControlsPlaceWhenItIsSwapped) {
    int tired = 0;
    engine::Button* attack = ButtonAt("Attack1", nullptr, {0.9f, 0.2f}, {200, 200});
    attack->role = engine::ButtonRole::Attack;
    // This one is given no Attack role, so after the swap only its place can lead the shortcut to
    // it.
    engine::Button* other = ButtonAt("Attack2", nullptr, {0.9f, 0.2f}, {200, 200}, "EatAnimal_", &tired);
    other->gameObject()->SetActive(false);
    render::AttackShortcut shortcut;
    auto f = Layout();
    // This call is more than a check: it is here that the shortcut learns where the attack control
    // stands, which the search after the swap relies on.
    ASSERT_EQ(shortcut.Find(f), f.FindObject(attack->gameObject()->id()));
    // Out of energy: the scene shows its other control in the same place.
    attack->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);
    f = Layout();
    EXPECT_EQ(shortcut.Find(f), f.FindObject(other->gameObject()->id()));
    // A new scene: the old place means nothing there.
    shortcut.Forget();
    // The second button is still shown in that spot, but without the remembered place and without
    // the role it is not found.
    EXPECT_EQ(shortcut.Find(f), -1);
}

TEST_F(UiInput, TheStickStartsOnTheScenesStickPad) {
    engine::GameObject* pad = Ui("Pad", nullptr, {0.12f, 0.2f}, {300, 300});
    // Three quarters see-through, and still a pad.
    pad->AddComponent<engine::Image>()->color = {1, 1, 1, 0.25f};
    engine::GameObject* bar = Ui("Bar", nullptr, {0.5f, 0.9f}, {600, 80});
    bar->AddComponent<engine::Image>();
    engine::GameObject* icon = Ui("Icon", nullptr, {0.5f, 0.5f}, {64, 64});
    icon->AddComponent<engine::Image>();
    ButtonAt("Square", nullptr, {0.8f, 0.5f}, {300, 300});
    const auto f = Layout();
    // The pad's centre is at about (230, 864). The touch is a little off it, which is enough as
    // long as it falls on the pad. The 200 is the least size a pad may have.
    EXPECT_EQ(render::FindStickPad(f, {240, 900}, 200.0f), f.FindObject(pad->id()));
    EXPECT_EQ(render::FindStickPad(f, {960, 108}, 200.0f), -1);   // not square
    // The icon is square but only 64 across, well under the 200 asked for.
    EXPECT_EQ(render::FindStickPad(f, {960, 540}, 200.0f), -1);   // too small
    EXPECT_EQ(render::FindStickPad(f, {1536, 540}, 200.0f), -1);  // a button is no pad
    EXPECT_EQ(render::FindStickPad(f, {1200, 300}, 200.0f), -1);  // nothing there
}

TEST_F(UiInput, ATouchOnThePadsKnobStartsTheStickOnThePad) {
    engine::GameObject* pad = Ui("Pad", nullptr, {0.12f, 0.2f}, {300, 300});
    pad->AddComponent<engine::Image>()->color = {1, 1, 1, 0.25f};
    // Lies over the middle of the pad, so a touch there meets the knob first.
    engine::GameObject* knob = Ui("Knob", pad, {0.5f, 0.5f}, {120, 120});
    knob->AddComponent<engine::Image>()->color = {1, 1, 1, 0.6f};
    // A square on a see-through container is no part of a pad under it.
    engine::GameObject* box = Ui("Box", nullptr, {0.5f, 0.5f}, {1000, 1000});
    // Here the container is large and square but has no image, so it does not count as a pad for
    // the tile on it.
    engine::GameObject* tile = Ui("Tile", box, {0.5f, 0.5f}, {100, 100});
    tile->AddComponent<engine::Image>();
    const auto f = Layout();
    // The plain hit test gives the topmost object, the knob. At 120 across it is too small to be a
    // pad, so FindStickPad has to go on to the pad that holds it.
    EXPECT_EQ(f.HitTest({230, 864}), f.FindObject(knob->id()));
    EXPECT_EQ(render::FindStickPad(f, {230, 864}, 200.0f), f.FindObject(pad->id()));
    EXPECT_EQ(render::FindStickPad(f, {960, 540}, 200.0f), -1);
}

TEST_F(UiInput, OnThePadTheKnobFollowsTheStickAndNothingElseMoves) {
    engine::GameObject* pad = Ui("Pad", nullptr, {0.12f, 0.2f}, {300, 300});
    pad->AddComponent<engine::Image>()->color = {1, 1, 1, 0.25f};
    engine::GameObject* knob = Ui("Knob", pad, {0.5f, 0.5f}, {120, 120});
    knob->AddComponent<engine::Image>();
    // A child of the knob, there to show that whatever sits on the knob is carried along.
    engine::GameObject* mark = Ui("Mark", knob, {0.5f, 0.5f}, {20, 20});
    mark->AddComponent<engine::Image>();
    ButtonAt("Attack", nullptr, {0.88f, 0.2f}, {230, 230});
    auto f = Layout();
    // MoveKnobOnPad changes the frame it is given, so a copy keeps the old places for the
    // comparison.
    const auto before = f;
    ASSERT_TRUE(render::MoveKnobOnPad(f, pad->id(), {40, -30}));
    for (std::size_t k = 0; k < f.nodes.size(); ++k) {
        // The pad itself is not among them: it stays put while its knob and the mark on it move.
        const bool held = f.nodes[k].objectId == knob->id() || f.nodes[k].objectId == mark->id();
        const glm::vec2 moved = held ? glm::vec2(40, -30) : glm::vec2(0);
        EXPECT_EQ(f.nodes[k].rect.min, before.nodes[k].rect.min + moved) << k;
        // Both corners shift by the same amount, so the size is kept and only the place changes.
        EXPECT_EQ(f.nodes[k].rect.max, before.nodes[k].rect.max + moved) << k;
    }
    // No object in this frame has that id, so there is no pad to work on and the call reports
    // false.
    EXPECT_FALSE(render::MoveKnobOnPad(f, ~std::uint64_t{0}, {1, 1}));
}

} // namespace
