// The camera: after the scene's camera object, else behind and above the
// player animal with a fixed heading, easing after either.
#include "window/core/FollowCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace follow_camera_test {

constexpr float kDt = 1.0f / 60.0f;

render::SceneItems PlayerAt(glm::vec3 at, glm::vec3 forward = {0, 0, 1}, float size = 2.0f) {
    render::SceneItems s;
    s.hasPlayer = true;
    s.playerPosition = at;
    s.playerForward = forward;
    s.playerBounds.Add(at - glm::vec3(size * 0.5f, 0, size * 0.5f), at + glm::vec3(size * 0.5f, size, size * 0.5f));
    s.bounds = s.playerBounds;
    return s;
}

TEST(FollowCamera, SitsBehindAndAboveTheAnimalWhicheverWayItFaces) {
    render::FollowCamera cam;
    cam.Update(PlayerAt({10, 0, 10}, {1, 0, 0}), std::nullopt, kDt);
    const render::CameraPose& p = cam.pose();
    EXPECT_LT(p.eye.z, 10.0f);  // behind on the fixed heading, although the animal faces +x
    EXPECT_NEAR(p.eye.x, 10.0f, 1e-4f);
    EXPECT_GT(p.eye.y, 2.0f);
    EXPECT_NEAR(p.target.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.target.z, 10.0f, 1e-4f);
    // A bigger animal is seen from further away.
    const auto small = render::FollowCamera::Behind({0, 0, 0}, 2.0f), big = render::FollowCamera::Behind({0, 0, 0}, 8.0f);
    EXPECT_GT(glm::distance(big.eye, big.target), glm::distance(small.eye, small.target));
}

TEST(FollowCamera, JumpsAtFirstThenEasesAfterAMovingAnimal) {
    render::FollowCamera cam;
    cam.Update(PlayerAt({0, 0, 0}), std::nullopt, kDt);
    const render::CameraPose start = render::FollowCamera::Behind({0, 0, 0}, 2.0f);
    EXPECT_NEAR(glm::distance(cam.pose().eye, start.eye), 0.0f, 1e-4f);
    // The animal jumps 10 units ahead: a frame later the view has moved part
    // of the way, and a few seconds later it has caught up.
    const auto moved = PlayerAt({0, 0, 10});
    cam.Update(moved, std::nullopt, kDt);
    const float afterOne = cam.pose().eye.z - start.eye.z;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 2.0f);
    for (int k = 0; k < 300; ++k) cam.Update(moved, std::nullopt, kDt);
    EXPECT_NEAR(cam.pose().eye.z, start.eye.z + 10.0f, 0.01f);
    // A new scene: straight to its view again.
    cam.Snap();
    cam.Update(PlayerAt({100, 0, 0}), std::nullopt, kDt);
    EXPECT_NEAR(cam.pose().target.x, 100.0f, 1e-3f);
}

TEST(FollowCamera, FollowsTheScenesOwnCameraAndLooksWhereItLooks) {
    render::FollowCamera cam;
    const render::SceneCamera sceneCam{{0, 16, -14}, glm::normalize(glm::vec3(0, -15, 14))};
    const auto scene = PlayerAt({0, 0, 0});
    cam.Update(scene, sceneCam, kDt);
    EXPECT_EQ(cam.pose().eye, sceneCam.position);
    // Aimed along the camera's forward, as far as the animal is.
    const glm::vec3 aim = glm::normalize(cam.pose().target - cam.pose().eye);
    EXPECT_NEAR(glm::dot(aim, sceneCam.forward), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(cam.pose().target, cam.pose().eye), glm::distance(sceneCam.position, glm::vec3(0)), 1e-3f);
    // The scene's camera moves on: the view eases after it.
    const render::SceneCamera moved{{0, 16, -4}, sceneCam.forward};
    cam.Update(scene, moved, kDt);
    EXPECT_GT(cam.pose().eye.z, -14.0f);
    EXPECT_LT(cam.pose().eye.z, -4.0f);
}

TEST(FollowCamera, WithoutAPlayerFramesTheWholeScene) {
    render::SceneItems s;
    s.bounds.Add({-10, 0, -10}, {10, 4, 10});
    render::FollowCamera cam;
    cam.Update(s, std::nullopt, kDt);
    EXPECT_NEAR(glm::distance(cam.pose().target, glm::vec3(0, 2, 0)), 0.0f, 1e-4f);
    const float radius = glm::length(s.bounds.size()) * 0.5f;
    EXPECT_GE(glm::distance(cam.pose().eye, cam.pose().target) * std::sin(cam.pose().fovY * 0.5f), radius * 0.99f);
}

} // namespace
