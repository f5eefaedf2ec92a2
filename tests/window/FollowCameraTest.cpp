// The camera: behind and above the player animal with a fixed heading,
// leading where it runs, fading what hides it and never inside a building;
// without a player after the scene's camera object; easing after either.
#include "window/core/FollowCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// A cube Look of `size` centred at `centre`, as the collector makes it.
render::DrawItem Box(render::MeshLibrary& meshes, glm::vec3 centre, glm::vec3 size, std::uint64_t object) {
    render::DrawItem item;
    item.mesh = meshes.Find(engine::Shape::Cube, {});
    item.object = object;
    item.instance.row0 = {size.x, 0, 0, centre.x};
    item.instance.row1 = {0, size.y, 0, centre.y};
    item.instance.row2 = {0, 0, size.z, centre.z};
    item.instance.colour = {0.8f, 0.7f, 0.6f, 1.0f};
    item.centre = centre;
    item.radius = glm::length(size) * 0.5f;
    return item;
}

bool Inside(glm::vec3 p, glm::vec3 centre, glm::vec3 size) {
    const glm::vec3 d = glm::abs(p - centre);
    return d.x < size.x * 0.5f && d.y < size.y * 0.5f && d.z < size.z * 0.5f;
}

float PitchDegrees(const render::CameraPose& p) {
    const glm::vec3 d = glm::normalize(p.target - p.eye);
    return glm::degrees(std::asin(-d.y));
}

class FollowCameraTest : public ::testing::Test {
protected:
    void Update(render::FollowCamera& cam, render::SceneItems scene, const std::optional<render::SceneCamera>& sc = {},
                float dt = kDt) {
        cam.Update(scene, meshes, sc, dt);
    }
    render::MeshLibrary meshes;
};

TEST_F(FollowCameraTest, SitsBehindAndAboveTheAnimalWhicheverWayItFaces) {
    render::FollowCamera cam;
    Update(cam, PlayerAt({10, 0, 10}, {1, 0, 0}));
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

TEST_F(FollowCameraTest, JumpsAtFirstThenEasesAfterAMovingAnimal) {
    render::FollowCamera cam;
    Update(cam, PlayerAt({0, 0, 0}));
    const render::CameraPose start = render::FollowCamera::Behind({0, 0, 0}, 2.0f);
    EXPECT_NEAR(glm::distance(cam.pose().eye, start.eye), 0.0f, 1e-4f);
    // The animal jumps 10 units ahead: a frame later the view has moved part
    // of the way, and a few seconds later it has caught up.
    const auto moved = PlayerAt({0, 0, 10});
    Update(cam, moved);
    const float afterOne = cam.pose().eye.z - start.eye.z;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 2.0f);
    for (int k = 0; k < 300; ++k) Update(cam, moved);
    EXPECT_NEAR(cam.pose().eye.z, start.eye.z + 10.0f, 0.01f);
    // A new scene: straight to its view again.
    cam.Snap();
    Update(cam, PlayerAt({100, 0, 0}));
    EXPECT_NEAR(cam.pose().target.x, 100.0f, 1e-3f);
}

TEST_F(FollowCameraTest, WithoutAPlayerFollowsTheScenesOwnCameraAndLooksWhereItLooks) {
    render::FollowCamera cam;
    const render::SceneCamera sceneCam{{0, 16, -14}, glm::normalize(glm::vec3(0, -15, 14))};
    render::SceneItems menu;
    menu.bounds.Add({-3, 0, -3}, {3, 3, 3});
    Update(cam, menu, sceneCam);
    EXPECT_EQ(cam.pose().eye, sceneCam.position);
    const glm::vec3 aim = glm::normalize(cam.pose().target - cam.pose().eye);
    EXPECT_NEAR(glm::dot(aim, sceneCam.forward), 1.0f, 1e-5f);
    // The scene's camera moves on: the view eases after it.
    const render::SceneCamera moved{{0, 16, -4}, sceneCam.forward};
    Update(cam, menu, moved);
    EXPECT_GT(cam.pose().eye.z, -14.0f);
    EXPECT_LT(cam.pose().eye.z, -4.0f);
}

TEST_F(FollowCameraTest, ALevelIsFramedBehindTheAnimalWhateverTheScenesCameraDoes) {
    // The level's own camera object hangs close over the animal; the view
    // keeps its own framing, looking down at a slant that shows the street ahead.
    render::FollowCamera cam;
    const render::SceneCamera overhead{{0, 16, -3}, glm::normalize(glm::vec3(0, -15, 3))};
    Update(cam, PlayerAt({0, 0, 0}), overhead);
    const render::CameraPose want = render::FollowCamera::Behind({0, 0, 0}, 2.0f);
    EXPECT_NEAR(glm::distance(cam.pose().eye, want.eye), 0.0f, 1e-3f);
    EXPECT_GE(PitchDegrees(cam.pose()), 35.0f);
    EXPECT_LE(PitchDegrees(cam.pose()), 45.0f);
}

TEST_F(FollowCameraTest, TheViewLeadsWhereTheAnimalRuns) {
    const glm::vec3 headings[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, glm::normalize(glm::vec3(1, 0, -1))};
    for (const glm::vec3 heading : headings) {
        SCOPED_TRACE(testing::Message() << "heading " << heading.x << "," << heading.z);
        render::FollowCamera cam;
        glm::vec3 at(5, 0, 5);
        for (int k = 0; k <= 90; ++k, at += heading * 10.0f * kDt) Update(cam, PlayerAt(at, heading));
        const glm::vec3 ahead = cam.pose().target - at;
        EXPECT_GT(glm::dot(ahead, heading), 2.0f);
        EXPECT_LT(glm::dot(ahead, heading), 8.0f);
        EXPECT_NEAR(glm::length(glm::vec2(ahead.x, ahead.z) - glm::vec2(heading.x, heading.z) * glm::dot(ahead, heading)),
                    0.0f, 0.05f);
        // Standing still, the view settles back over the animal.
        for (int k = 0; k < 300; ++k) Update(cam, PlayerAt(at, heading));
        EXPECT_LT(glm::length(glm::vec2(cam.pose().target.x - at.x, cam.pose().target.z - at.z)), 0.05f);
    }
}

TEST_F(FollowCameraTest, WhatStandsBetweenTheCameraAndTheAnimalIsFaded) {
    const render::CameraPose view = render::FollowCamera::Behind({0, 0, 0}, 2.0f);
    const glm::vec3 mid = (view.eye + view.target) * 0.5f;
    struct Case {
        const char* what;
        glm::vec3 centre, size;
        bool faded;
        bool player = false;  // a look of the animal's own (a tail, a carried prey) reaching out
    };
    const Case cases[] = {
        {"a block across the line", mid, {6, 8, 3}, true},
        {"a block beside the line", mid + glm::vec3(8, 0, 0), {6, 8, 3}, false},
        {"a pebble on the line", mid, {0.2f, 0.2f, 0.2f}, false},
        {"a block in front of the animal", {0, 2, 6}, {6, 4, 3}, false},
        {"the animal's own long look across the line", mid, {6, 8, 3}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render::FollowCamera cam;
        render::SceneItems scene = PlayerAt({0, 0, 0});
        scene.items.push_back(Box(meshes, {0, 1, 0}, {2, 2, 2}, 1));  // the animal's own look
        scene.items.push_back(Box(meshes, c.centre, c.size, 2));
        scene.items.back().player = c.player;
        cam.Update(scene, meshes, std::nullopt, kDt);
        EXPECT_FALSE(scene.items[0].transparent);
        EXPECT_EQ(scene.items[1].transparent, c.faded);
        EXPECT_NEAR(scene.items[1].instance.colour.a, c.faded ? render::FollowCamera::kFadeAlpha : 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(cam.pose().eye, view.eye), 0.0f, 1e-3f);  // fading, not moving
    }
}

TEST_F(FollowCameraTest, AnEyeInsideABuildingPullsInTowardsTheAnimalUntilItIsOut) {
    const render::CameraPose view = render::FollowCamera::Behind({0, 0, 0}, 2.0f);
    struct Case {
        const char* what;
        glm::vec3 centre, size;
    };
    const Case cases[] = {
        {"a tower behind the animal", {view.eye.x, 20.0f, view.eye.z - 2.0f}, {12, 40, 10}},
        {"a low block under the eye", {view.eye.x, view.eye.y - 1.0f, view.eye.z}, {8, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Inside(view.eye, c.centre, c.size));
        render::FollowCamera cam;
        render::SceneItems scene = PlayerAt({0, 0, 0});
        scene.items.push_back(Box(meshes, c.centre, c.size, 7));
        cam.Update(scene, meshes, std::nullopt, kDt);
        const render::CameraPose& p = cam.pose();
        EXPECT_FALSE(Inside(p.eye, c.centre, c.size));
        // Nearer along the same line, still looking at the animal.
        EXPECT_LT(glm::distance(p.eye, p.target), glm::distance(view.eye, view.target));
        EXPECT_NEAR(glm::dot(glm::normalize(p.eye - p.target), glm::normalize(view.eye - view.target)), 1.0f, 1e-4f);
        // Once the building is gone the camera eases back out.
        render::SceneItems open = PlayerAt({0, 0, 0});
        for (int k = 0; k < 600; ++k) cam.Update(open, meshes, std::nullopt, kDt);
        EXPECT_NEAR(glm::distance(cam.pose().eye, view.eye), 0.0f, 0.01f);
    }
}

TEST_F(FollowCameraTest, AShakeDiesAwayToNothing) {
    render::FollowCamera calm, shaken;
    const auto scene = PlayerAt({0, 0, 0});
    for (int k = 0; k < 10; ++k) {
        Update(calm, scene);
        Update(shaken, scene);
    }
    shaken.Shake(1.0f);
    float biggest = 0.0f;
    for (int k = 0; k < 6; ++k) {
        Update(calm, scene);
        Update(shaken, scene);
        biggest = std::max(biggest, glm::distance(calm.pose().eye, shaken.pose().eye));
    }
    EXPECT_GT(biggest, 0.1f);
    EXPECT_LT(biggest, 2.0f);
    for (int k = 0; k < 30; ++k) {
        Update(calm, scene);
        Update(shaken, scene);
    }
    EXPECT_NEAR(glm::distance(calm.pose().eye, shaken.pose().eye), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(calm.pose().target, shaken.pose().target), 0.0f, 1e-5f);
}

TEST_F(FollowCameraTest, TheViewIsTheSameAtAnyFrameRate) {
    // The animal runs at 12 units/s along +z, then turns to +x; the camera a
    // second on is where it is whether it was updated 60 or 30 times a second.
    auto run = [&](int stepsPerSecond) {
        render::FollowCamera cam;
        const float dt = 1.0f / static_cast<float>(stepsPerSecond);
        for (int k = 0; k <= stepsPerSecond; ++k) {
            const float t = static_cast<float>(k) * dt;
            const bool turned = t > 0.5f;
            const glm::vec3 at = turned ? glm::vec3(12.0f * (t - 0.5f), 0, 6.0f) : glm::vec3(0, 0, 12.0f * t);
            Update(cam, PlayerAt(at, turned ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1)), {}, dt);
        }
        return cam.pose();
    };
    const render::CameraPose a = run(60), b = run(30);
    EXPECT_NEAR(glm::distance(a.eye, b.eye), 0.0f, 0.02f);
    EXPECT_NEAR(glm::distance(a.target, b.target), 0.0f, 0.02f);
}

TEST_F(FollowCameraTest, WithoutAPlayerFramesTheWholeScene) {
    render::SceneItems s;
    s.bounds.Add({-10, 0, -10}, {10, 4, 10});
    render::FollowCamera cam;
    Update(cam, s);
    EXPECT_NEAR(glm::distance(cam.pose().target, glm::vec3(0, 2, 0)), 0.0f, 1e-4f);
    const float radius = glm::length(s.bounds.size()) * 0.5f;
    EXPECT_GE(glm::distance(cam.pose().eye, cam.pose().target) * std::sin(cam.pose().fovY * 0.5f), radius * 0.99f);
}

} // namespace
