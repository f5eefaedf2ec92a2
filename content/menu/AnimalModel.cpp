#include "content/menu/AnimalModel.h"

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Look.h"

namespace content::menu {

namespace {

glm::vec4 Colour(Rgb c) { return {c.r, c.g, c.b, 1.0f}; }

void Part(engine::GameObject* model, const char* name, engine::Shape shape, Rgb colour, glm::vec3 position,
          glm::vec3 size, glm::vec3 tiltDegrees = glm::vec3(0.0f)) {
    engine::GameObject* part = engine::GameObject::Create(name, model);
    part->SetLocalPosition(position);
    part->SetLocalScale(size);
    part->SetLocalRotation(glm::quat(glm::radians(tiltDegrees)));
    auto* look = part->AddComponent<engine::Look>();
    look->shape = shape;
    look->color = Colour(colour);
}

// Four legs at the corners of a body of half-width x and half-length z.
void Legs(engine::GameObject* model, Rgb colour, float x, float z, glm::vec3 size) {
    const float y = size.y * 0.5f;
    Part(model, "LegFrontLeft", engine::Shape::Cylinder, colour, {-x, y, z}, size);
    Part(model, "LegFrontRight", engine::Shape::Cylinder, colour, {x, y, z}, size);
    Part(model, "LegBackLeft", engine::Shape::Cylinder, colour, {-x, y, -z}, size);
    Part(model, "LegBackRight", engine::Shape::Cylinder, colour, {x, y, -z}, size);
}

void Dino(engine::GameObject* m, const AnimalLook& l) {
    using engine::Shape;
    Part(m, "Body", Shape::Cube, l.body, {0, 1.4f, 0}, {1.2f, 1.0f, 2.0f}, {-15, 0, 0});
    Part(m, "Belly", Shape::Cube, l.detail, {0, 1.25f, 0.2f}, {1.0f, 0.7f, 1.6f}, {-15, 0, 0});
    Part(m, "Head", Shape::Cube, l.body, {0, 2.4f, 1.3f}, {0.8f, 0.7f, 1.1f});
    Part(m, "Jaw", Shape::Cube, l.detail, {0, 2.1f, 1.45f}, {0.7f, 0.25f, 0.9f});
    Part(m, "Tail", Shape::Cone, l.body, {0, 1.2f, -1.7f}, {0.6f, 1.8f, 0.6f}, {-100, 0, 0});
    Part(m, "ArmLeft", Shape::Cylinder, l.body, {-0.55f, 1.5f, 0.9f}, {0.2f, 0.5f, 0.2f}, {40, 0, 0});
    Part(m, "ArmRight", Shape::Cylinder, l.body, {0.55f, 1.5f, 0.9f}, {0.2f, 0.5f, 0.2f}, {40, 0, 0});
    Part(m, "LegLeft", Shape::Cylinder, l.body, {-0.4f, 0.5f, 0}, {0.4f, 1.0f, 0.4f});
    Part(m, "LegRight", Shape::Cylinder, l.body, {0.4f, 0.5f, 0}, {0.4f, 1.0f, 0.4f});
}

void Bear(engine::GameObject* m, const AnimalLook& l) {
    using engine::Shape;
    Part(m, "Body", Shape::Sphere, l.body, {0, 1.2f, 0}, {1.6f, 1.3f, 2.0f});
    Part(m, "Head", Shape::Sphere, l.body, {0, 1.7f, 1.15f}, {0.9f, 0.9f, 0.9f});
    Part(m, "Snout", Shape::Sphere, l.detail, {0, 1.6f, 1.6f}, {0.4f, 0.35f, 0.4f});
    Part(m, "EarLeft", Shape::Sphere, l.body, {-0.32f, 2.15f, 1.1f}, {0.3f, 0.3f, 0.2f});
    Part(m, "EarRight", Shape::Sphere, l.body, {0.32f, 2.15f, 1.1f}, {0.3f, 0.3f, 0.2f});
    Legs(m, l.body, 0.5f, 0.6f, {0.45f, 0.8f, 0.45f});
}

void Gorilla(engine::GameObject* m, const AnimalLook& l) {
    using engine::Shape;
    Part(m, "Body", Shape::Cube, l.body, {0, 1.6f, 0}, {1.4f, 1.5f, 1.0f});
    Part(m, "Chest", Shape::Cube, l.detail, {0, 1.7f, 0.45f}, {0.9f, 0.9f, 0.2f});
    Part(m, "Head", Shape::Sphere, l.body, {0, 2.65f, 0.2f}, {0.8f, 0.8f, 0.8f});
    Part(m, "Face", Shape::Sphere, l.detail, {0, 2.55f, 0.5f}, {0.5f, 0.45f, 0.3f});
    Part(m, "ArmLeft", Shape::Cylinder, l.body, {-0.95f, 1.3f, 0.2f}, {0.4f, 1.5f, 0.4f}, {0, 0, -10});
    Part(m, "ArmRight", Shape::Cylinder, l.body, {0.95f, 1.3f, 0.2f}, {0.4f, 1.5f, 0.4f}, {0, 0, 10});
    Part(m, "LegLeft", Shape::Cylinder, l.body, {-0.4f, 0.4f, 0}, {0.45f, 0.8f, 0.45f});
    Part(m, "LegRight", Shape::Cylinder, l.body, {0.4f, 0.4f, 0}, {0.45f, 0.8f, 0.45f});
}

void Tiger(engine::GameObject* m, const AnimalLook& l) {
    using engine::Shape;
    Part(m, "Body", Shape::Cube, l.body, {0, 1.0f, 0}, {1.0f, 0.8f, 2.2f});
    for (int k = 0; k < 3; ++k)
        Part(m, "Stripe", Shape::Cube, l.detail, {0, 1.05f, -0.6f + 0.6f * static_cast<float>(k)}, {1.04f, 0.84f, 0.12f});
    Part(m, "Head", Shape::Sphere, l.body, {0, 1.35f, 1.35f}, {0.8f, 0.75f, 0.8f});
    Part(m, "EarLeft", Shape::Cone, l.body, {-0.25f, 1.8f, 1.35f}, {0.25f, 0.3f, 0.15f});
    Part(m, "EarRight", Shape::Cone, l.body, {0.25f, 1.8f, 1.35f}, {0.25f, 0.3f, 0.15f});
    Part(m, "Tail", Shape::Cylinder, l.body, {0, 1.3f, -1.5f}, {0.15f, 1.0f, 0.15f}, {-60, 0, 0});
    Legs(m, l.body, 0.35f, 0.8f, {0.3f, 0.7f, 0.3f});
}

} // namespace

engine::GameObject* BuildAnimalModel(game::Family family, const AnimalLook& look, engine::GameObject* parent) {
    engine::GameObject* model = engine::GameObject::Create(look.name, parent);
    model->SetLocalScale(glm::vec3(look.size));
    // Three-quarter view, facing the player.
    model->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 200.0f, 0.0f))));
    switch (family) {
        case game::Family::Dino: Dino(model, look); break;
        case game::Family::Bear: Bear(model, look); break;
        case game::Family::Gorilla: Gorilla(model, look); break;
        case game::Family::Tiger: Tiger(model, look); break;
    }
    return model;
}

} // namespace content::menu
