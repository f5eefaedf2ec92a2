#pragma once
// Helpers the level scene's builders share: visible parts with their looks,
// waypoint triggers, solids.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Look.h"

namespace content::level {

// A colour from 0xRRGGBB.
glm::vec4 Rgb(unsigned hex);
// A turn about the vertical, degrees (0 faces +Z, 90 faces +X).
glm::quat Yaw(float degrees);

// A child that only shows: a shape of `size` units at `at` in the parent's space.
engine::GameObject* Part(const std::string& name, engine::GameObject* parent, engine::Shape shape, glm::vec3 at,
                         glm::vec3 size, unsigned color);
// The named model of a thing, on its child "Model": a Look of Shape::Mesh in
// plain white (the model's own colours) or tinted where the model takes one.
engine::GameObject* Model(engine::GameObject* thing, const std::string& mesh, unsigned tint = 0xffffff);
// World dressing: an object that only shows the named model, standing at
// `at` on the ground (y lifts it), turned by `yawDegrees`.
engine::GameObject* Dressing(const std::string& name, engine::GameObject* parent, const std::string& mesh, glm::vec3 at,
                             float yawDegrees = 0.0f);
// A model name with its size, "Tower:20x35x20".
std::string Sized(const char* base, glm::vec3 size);
// An empty object placed on the ground.
engine::GameObject* Empty(const std::string& name, engine::GameObject* parent, glm::vec2 at, float yawDegrees = 0.0f,
                          bool active = true);
// A "NextPoint" trigger at a waypoint of a route.
engine::GameObject* Waypoint(const std::string& name, engine::GameObject* parent, glm::vec2 at);
// Makes `object` a solid the player animal cannot enter: a footprint of
// 2 * half units on the ground, along the object's own axes.
void MakeSolid(engine::GameObject* object, glm::vec2 half);

} // namespace content::level
