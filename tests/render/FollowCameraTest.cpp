// The camera behind and above the player animal, easing after it.
#include "render/core/FollowCamera.h"

#include <gtest/gtest.h>

namespace {

render::SceneItems PlayerAt(glm::vec3 at, glm::vec3 forward, float size = 2.0f) {
    render::SceneItems s;
    s.hasPlayer = true;
    s.playerPosition = at;
    s.playerForward = forward;
    s.playerBounds.Add(at - glm::vec3(size * 0.5f, 0, size * 0.5f), at + glm::vec3(size * 0.5f, size, size * 0.5f));
    s.bounds = s.playerBounds;
    return s;
}

TEST(FollowCamera, SitsBehindAndAboveLookingAtThePlayer) {
    const render::CameraPose p = render::FollowCamera::Desired({10, 0, 10}, 0.0f, 2.0f);  // facing +z
    EXPECT_LT(p.eye.z, 10.0f);  // behind
    EXPECT_NEAR(p.eye.x, 10.0f, 1e-4f);
    EXPECT_GT(p.eye.y, 2.0f);   // above
    EXPECT_NEAR(p.target.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.target.z, 10.0f, 1e-4f);
    // A bigger animal is seen from further away.
    const render::CameraPose big = render::FollowCamera::Desired({10, 0, 10}, 0.0f, 8.0f);
    EXPECT_GT(glm::distance(big.eye, big.target), glm::distance(p.eye, p.target));
}

TEST(FollowCamera, TurnsWithThePlayer) {
    const render::CameraPose p = render::FollowCamera::Desired({0, 0, 0}, glm::radians(90.0f), 2.0f);  // facing +x
    EXPECT_LT(p.eye.x, -1.0f);
    EXPECT_NEAR(p.eye.z, 0.0f, 1e-4f);
}

TEST(FollowCamera, JumpsAtFirstThenEasesAfterAMovingPlayer) {
    render::FollowCamera cam;
    cam.Update(PlayerAt({0, 0, 0}, {0, 0, 1}), 1.0f / 60.0f);
    const render::CameraPose start = render::FollowCamera::Desired({0, 0, 0}, 0.0f, 2.0f);
    EXPECT_NEAR(glm::distance(cam.pose().eye, start.eye), 0.0f, 1e-4f);

    // The player jumps 10 units ahead: one frame later the camera has moved
    // part of the way, and after a few seconds it has caught up.
    const auto moved = PlayerAt({0, 0, 10}, {0, 0, 1});
    cam.Update(moved, 1.0f / 60.0f);
    const float afterOne = cam.pose().eye.z - start.eye.z;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 2.0f);
    for (int k = 0; k < 300; ++k) cam.Update(moved, 1.0f / 60.0f);
    EXPECT_NEAR(cam.pose().eye.z, start.eye.z + 10.0f, 0.01f);

    // A new scene: straight to its view again.
    cam.Snap();
    cam.Update(PlayerAt({100, 0, 0}, {0, 0, 1}), 1.0f / 60.0f);
    EXPECT_NEAR(cam.pose().target.x, 100.0f, 1e-3f);
}

TEST(FollowCamera, WithoutAPlayerFramesTheWholeScene) {
    render::SceneItems s;
    s.bounds.Add({-10, 0, -10}, {10, 4, 10});
    render::FollowCamera cam;
    cam.Update(s, 1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(cam.pose().target, glm::vec3(0, 2, 0)), 0.0f, 1e-4f);
    // Far enough that the scene's bounding sphere fits the view.
    const float radius = glm::length(s.bounds.size()) * 0.5f;
    EXPECT_GE(glm::distance(cam.pose().eye, cam.pose().target) * std::sin(cam.pose().fovY * 0.5f), radius * 0.99f);
}

} // namespace
