// Movement input: the on-screen stick, the pad's stick and the keys.
#include "window/core/StickInput.h"

#include <gtest/gtest.h>

namespace stick_input_test {

using render::VirtualStick;

TEST(VirtualStick, DragsRightAndUpAsPositiveAndStopsAtItsRadius) {
    VirtualStick stick;
    stick.Begin(0, {500, 500}, 1.0f);
    stick.Drag(0, {500 + VirtualStick::kRadiusRef * 0.5f, 500});
    EXPECT_NEAR(stick.value().x, 0.5f, 1e-5f);
    EXPECT_NEAR(stick.value().y, 0.0f, 1e-5f);
    // Window rows grow downwards; up on the screen is forward.
    stick.Drag(0, {500, 500 - 1000});
    EXPECT_NEAR(stick.value().x, 0.0f, 1e-5f);
    EXPECT_NEAR(stick.value().y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(stick.knob() - stick.centre()), stick.radius(), 1e-3f);
}

TEST(VirtualStick, OnlyItsOwnPointerMovesOrEndsIt) {
    VirtualStick stick;
    stick.Begin(16, {100, 100}, 0.5f);
    EXPECT_FLOAT_EQ(stick.radius(), VirtualStick::kRadiusRef * 0.5f);
    stick.Drag(17, {400, 100});  // another finger, tapping elsewhere
    EXPECT_EQ(stick.value(), glm::vec2(0.0f));
    stick.End(17);
    EXPECT_TRUE(stick.active());
    stick.Drag(16, {100 - 1000, 100});
    EXPECT_NEAR(stick.value().x, -1.0f, 1e-5f);
    stick.End(16);
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(stick.value(), glm::vec2(0.0f));
}

TEST(VirtualStick, OnAPadItIsCentredThereAndAsWide) {
    VirtualStick stick;
    stick.BeginOnPad(0, {200, 800}, 150.0f, {260, 800});
    EXPECT_NEAR(stick.value().x, 0.4f, 1e-5f);  // already pushed: the press was off centre
    stick.Drag(0, {200, 650});
    EXPECT_NEAR(stick.value().y, 1.0f, 1e-5f);
}

TEST(PadStick, RestsAtZeroAndStillReachesFull) {
    EXPECT_EQ(render::PadStick(3000, -2500), glm::vec2(0.0f));  // inside the dead zone
    const glm::vec2 full = render::PadStick(32767, 0);
    EXPECT_NEAR(full.x, 1.0f, 1e-4f);
    const glm::vec2 up = render::PadStick(0, -32768);  // SDL's y points down
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    // Just past the dead zone the value starts near 0, not at the dead zone's size.
    EXPECT_LT(render::PadStick(static_cast<int>(0.25f * 32767), 0).x, 0.1f);
}

TEST(MixAxes, KeysPadAndStickAddUpWithinOne) {
    render::KeyAxes keys;
    keys.right = true;
    keys.up = true;
    EXPECT_EQ(render::MixAxes(keys, {0, 0}, {0, 0}), glm::vec2(1, 1));
    keys.left = true;  // both ways at once cancel
    EXPECT_EQ(render::MixAxes(keys, {0, 0}, {0, 0}), glm::vec2(0, 1));
    EXPECT_EQ(render::MixAxes({}, {0.8f, -0.5f}, {0.6f, -0.7f}), glm::vec2(1.0f, -1.0f));
}

} // namespace
