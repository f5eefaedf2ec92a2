#include "window/core/GalleryScene.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Look.h"
#include "window/core/models/ModelCatalog.h"

namespace render {

namespace {

void BuildGallery() {
    const std::vector<std::string> names = ModelCatalog::Game().Names();
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(names.size())))));
    constexpr float kSpacing = 12.0f;
    const float half = static_cast<float>(columns - 1) * kSpacing * 0.5f;
    engine::GameObject* lawn = engine::GameObject::Create("Lawn");
    lawn->SetLocalScale(glm::vec3(kSpacing * static_cast<float>(columns + 1), 1.0f, kSpacing * static_cast<float>(columns + 1)));
    auto* grass = lawn->AddComponent<engine::Look>();
    grass->shape = engine::Shape::Plane;
    grass->color = {0.55f, 0.78f, 0.4f, 1.0f};
    for (std::size_t k = 0; k < names.size(); ++k) {
        engine::GameObject* o = engine::GameObject::Create(names[k]);
        const int row = static_cast<int>(k) / columns, column = static_cast<int>(k) % columns;
        o->SetLocalPosition({static_cast<float>(column) * kSpacing - half, 0.0f, half - static_cast<float>(row) * kSpacing});
        o->SetLocalRotation(glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)));
        auto* look = o->AddComponent<engine::Look>();
        look->shape = engine::Shape::Mesh;
        look->mesh = names[k];
    }
}

} // namespace

void RegisterGalleryScene(engine::Engine& engine) { engine.RegisterScene({kGallerySceneName, 99, BuildGallery}); }

} // namespace render
