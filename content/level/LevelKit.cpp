/*
 * Builds the small objects the level scene is put together from. Coloured shapes and named meshes
 * both end as a Look component, the meshes by way of one shared helper. Ground positions come in
 * as a pair whose second number becomes z, while parts and dressing take a full position and so
 * can be lifted. A waypoint is an empty object with a trigger added, and a solid is added to an
 * object that must already exist.
 */
#include "content/level/LevelKit.h"

#include <cstdio>

#include "game/AnimalControl/SolidObstacle.h"
#include "content/level/LevelLayers.h"
#include "engine/SphereCollider.h"

namespace content::level {

namespace {
constexpr float kWaypointReach = 1.5f;  // units: radius of a waypoint trigger
constexpr float kTriggerHeight = 1.0f;  // units: waypoints sit at the height of a walker's middle
} // namespace

glm::vec4 Rgb(unsigned hex) {
    // Each channel is shifted down, masked to 0..255 and scaled to 0..1, so 0xff8000 gives 1,
    // about 0.5 and 0. Alpha is fixed at 1 and bits above the low 24 are ignored.
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

engine::GameObject* Part(const std::string& name, engine::GameObject* parent, engine::Shape shape, glm::vec3 at,
                         glm::vec3 size, unsigned color) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetLocalPosition(at);
    o->SetLocalScale(size);
    auto* look = o->AddComponent<engine::Look>();
    look->shape = shape;
    look->color = Rgb(color);
    return o;
}

namespace {
void ShowMesh(engine::GameObject* o, const std::string& mesh, unsigned tint) {
    auto* look = o->AddComponent<engine::Look>();
    look->shape = engine::Shape::Mesh;
    look->mesh = mesh;
    look->color = Rgb(tint);
}
} // namespace

engine::GameObject* Model(engine::GameObject* thing, const std::string& mesh, unsigned tint) {
    engine::GameObject* o = engine::GameObject::Create("Model", thing);
    ShowMesh(o, mesh, tint);
    return o;
}

engine::GameObject* Dressing(const std::string& name, engine::GameObject* parent, const std::string& mesh, glm::vec3 at,
                             float yawDegrees) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetLocalPosition(at);
    o->SetLocalRotation(Yaw(yawDegrees));
    ShowMesh(o, mesh, 0xffffff);
    return o;
}

std::string Sized(const char* base, glm::vec3 size) {
    char text[96];
    // %g drops trailing zeros and rounds to six significant digits: "Road" with {16, 0.04, 3}
    // gives "Road:16x0.04x3". Text past 95 characters is cut off.
    std::snprintf(text, sizeof text, "%s:%gx%gx%g", base, static_cast<double>(size.x), static_cast<double>(size.y),
                  static_cast<double>(size.z));
    return text;
}

engine::GameObject* Empty(const std::string& name, engine::GameObject* parent, glm::vec2 at, float yawDegrees,
                          bool active) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetLocalPosition(glm::vec3(at.x, 0.0f, at.y));
    o->SetLocalRotation(Yaw(yawDegrees));
    o->SetActive(active);
    return o;
}

engine::GameObject* Waypoint(const std::string& name, engine::GameObject* parent, glm::vec2 at) {
    engine::GameObject* o = Empty(name, parent, at);
    o->SetTag("NextPoint");
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.isTrigger = true;
    def.radius = kWaypointReach;
    // The object itself stands at height 0, so the sphere is raised by 1; with radius 1.5 it spans
    // heights -0.5 to 2.5.
    def.center = glm::vec3(0.0f, kTriggerHeight, 0.0f);
    def.layer = LevelLayers::Waypoint;
    o->AddComponent<engine::SphereCollider>(def);
    return o;
}

void MakeSolid(engine::GameObject* object, glm::vec2 half) {
    auto* solid = object->AddComponent<SolidObstacle>();
    // The second half size is the depth along z, not a height.
    solid->HalfWidth = half.x;
    solid->HalfDepth = half.y;
}

} // namespace content::level
