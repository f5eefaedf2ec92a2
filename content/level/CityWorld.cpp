// The town: streets, parks, offices and towers inside a wall, benches to
// smash, and townsfolk walking round the corner towers.
#include "game/Script/ObjectBreak2.h"
#include "content/level/CityMap.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelLayers.h"
#include "engine/BoxCollider.h"

namespace content::level {

namespace {

using engine::Shape;

void Tree(engine::GameObject* parent, glm::vec2 at) {
    engine::GameObject* tree = Empty("Tree", parent, at);
    Part("Trunk", tree, Shape::Cylinder, {0, 1.0f, 0}, {0.4f, 2.0f, 0.4f}, 0x6d4c41);
    Part("Crown", tree, Shape::Sphere, {0, 2.8f, 0}, {2.2f, 2.2f, 2.2f}, 0x388e3c);
}

void Bench(engine::GameObject* parent, glm::vec2 at, float yaw) {
    engine::GameObject* bench = Empty("Bench", parent, at, yaw);
    bench->SetTag("Prop");
    bench->AddComponent<ObjectBreak2>()->Clip = engine::AudioClip::Get("bench_smash");
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = {2.0f, 1.0f, 0.8f};
    def.center = {0.0f, 0.5f, 0.0f};
    def.layer = LevelLayers::Prop;
    bench->AddComponent<engine::BoxCollider>(def);
    Part("Seat", bench, Shape::Cube, {0, 0.5f, 0}, {2.0f, 0.15f, 0.7f}, 0x8d6e63);
    Part("Back", bench, Shape::Cube, {0, 0.9f, -0.3f}, {2.0f, 0.6f, 0.1f}, 0x8d6e63);
}

void Wall(engine::GameObject* parent, glm::vec2 at, glm::vec2 half) {
    engine::GameObject* wall = Part("Wall", parent, Shape::Cube, {at.x, 2.0f, at.y}, {half.x * 2, 4.0f, half.y * 2}, 0x9e9e9e);
    MakeSolid(wall, half);
}

} // namespace

void BuildCityWorld(GameController& draft, SceneParts& parts) {
    namespace c = city;
    engine::GameObject* city = engine::GameObject::Create("City");
    draft.City = city;

    Part("Ground", city, Shape::Plane, {0, 0, 0}, {2 * c::kWall + 2, 1, 2 * c::kWall + 2}, 0x424242);
    for (float x : {-40.0f, 0.0f, 40.0f}) {
        Part("LaneNS", city, Shape::Cube, {x, 0.02f, 0}, {0.3f, 0.02f, 2 * c::kWall}, 0xfdd835);
        Part("LaneEW", city, Shape::Cube, {0, 0.02f, x}, {2 * c::kWall, 0.02f, 0.3f}, 0xfdd835);
    }
    const float w = c::kWall + 0.5f;
    Wall(city, {0, w}, {w + 0.5f, 0.5f});
    Wall(city, {0, -w}, {w + 0.5f, 0.5f});
    Wall(city, {w, 0}, {0.5f, w + 0.5f});
    Wall(city, {-w, 0}, {0.5f, w + 0.5f});

    const unsigned towerColours[] = {0x90a4ae, 0x78909c, 0xb0bec5, 0x607d8b};
    for (std::size_t k = 0; k < c::kTowers.size(); ++k) {
        const glm::vec2 t = c::kTowers[k];
        Part("Sidewalk", city, Shape::Cube, {t.x, 0.1f, t.y}, {2 * c::kBlockHalf, 0.2f, 2 * c::kBlockHalf}, 0xbdbdbd);
        const float height = 30.0f + 5.0f * static_cast<float>(k);
        engine::GameObject* tower = Part("Tower", city, Shape::Cube, {t.x, height / 2, t.y},
                                         {2 * c::kTowerHalf, height, 2 * c::kTowerHalf}, towerColours[k]);
        MakeSolid(tower, {c::kTowerHalf, c::kTowerHalf});
    }
    const unsigned officeColours[] = {0xa1887f, 0x8d6e63, 0xbcaaa4, 0xd7ccc8};
    for (std::size_t k = 0; k < c::kOffices.size(); ++k) {
        const glm::vec2 o = c::kOffices[k];
        Part("Sidewalk", city, Shape::Cube, {o.x, 0.1f, o.y}, {2 * c::kBlockHalf, 0.2f, 2 * c::kBlockHalf}, 0xbdbdbd);
        const float height = 16.0f + 2.0f * static_cast<float>(k % 4);
        engine::GameObject* office = Part("Office", city, Shape::Cube, {o.x, height / 2, o.y},
                                          {2 * c::kOfficeHalf, height, 2 * c::kOfficeHalf}, officeColours[k % 4]);
        MakeSolid(office, {c::kOfficeHalf, c::kOfficeHalf});
    }
    for (const glm::vec2 p : c::kParks) {
        Part("Grass", city, Shape::Cube, {p.x, 0.12f, p.y}, {2 * c::kBlockHalf, 0.24f, 2 * c::kBlockHalf}, 0x66bb6a);
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) Tree(city, {p.x + 10.5f * a, p.y + 10.5f * b});
        Bench(city, {p.x + 11.0f, p.y}, 90.0f);
        Bench(city, {p.x - 11.0f, p.y}, -90.0f);
        Bench(city, {p.x, p.y + 11.0f}, 0.0f);
        Bench(city, {p.x, p.y - 11.0f}, 180.0f);
    }

    // Townsfolk walk round the corner towers, one to a tower.
    for (std::size_t k = 0; k < c::kTowers.size(); ++k) {
        const std::vector<glm::vec2> loop = c::BlockLoop(c::kTowers[k]);
        const auto route = MakeRoute(city, loop, "TownRoute" + std::to_string(k));
        glm::vec2 at;
        float yaw = 0.0f;
        int first = 0;
        StartOnRoute(loop, {0, static_cast<int>(k % 4), 0.5f}, at, yaw, first);
        MakePrey(city, parts, game::ObjectiveKind::Human, at, yaw, &route, first);
    }
}

void BuildDepotBus(GameController& draft, SceneParts& parts) {
    MakeProp(draft.City.get(), parts, LevelPlan::PropKind::Bus, city::kDepotBus, 90.0f);
}

} // namespace content::level
