// The town: blocks of towers and offices along a grid of streets, parks in
// the middle, kerbed pavements with lamps, bins and hydrants, zebra crossings
// at the junctions, a row of buildings hiding the wall and the skyline of the
// rest of the town beyond it; benches to smash, and townsfolk walking round
// the corner towers.
#include "game/Script/ObjectBreak2.h"
#include "content/level/CityMap.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelLayers.h"
#include "engine/BoxCollider.h"

namespace content::level {

namespace {

using engine::Shape;

constexpr float kStreetWidth = 16.0f;   // units, kerb to kerb
constexpr float kRoadSink = -0.035f;     // units: a road's slab stands 0.005 above the ground
constexpr float kPavementHeight = 0.2f;  // units: the kerb
constexpr float kBeyondWall = 250.0f;    // units from the centre the ground runs out to, past the skyline

// The street lines' centres, west to east (and south to north): between
// the blocks and along the wall.
constexpr float kStreets[] = {-80.0f, -40.0f, 0.0f, 40.0f, 80.0f};
// The blocks' centres along one axis.
constexpr float kBlockRows[] = {-60.0f, -20.0f, 20.0f, 60.0f};

void Bench(engine::GameObject* parent, glm::vec2 at, float yaw) {
    engine::GameObject* bench = Empty("Bench", parent, at, yaw);
    bench->SetTag("Prop");
    bench->AddComponent<ObjectBreak2>()->Clip = engine::AudioClip::Get("bench_smash");
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = {2.0f, 1.0f, 0.8f};
    def.center = {0.0f, 0.5f, 0.0f};
    def.layer = LevelLayers::Prop;
    bench->AddComponent<engine::BoxCollider>(def);
    Model(bench, "Bench");
}

// The wall keeps the town in; it shows nothing itself, the row of buildings
// along it does.
void Wall(engine::GameObject* parent, glm::vec2 at, glm::vec2 half) {
    engine::GameObject* wall = Empty("Wall", parent, at);
    MakeSolid(wall, half);
}

// Asphalt between the junctions, with its lane markings, and a zebra
// crossing where each street meets a junction of the inner grid.
void Streets(engine::GameObject* city) {
    for (const float line : kStreets)
        for (const float row : kBlockRows) {
            // Sunk into the ground to just below its top: where a street meets
            // a junction it shows no step, only its markings stand above.
            const std::string road = Sized("Road", {kStreetWidth, 0.04f, 2 * city::kBlockHalf});
            Dressing("Road", city, road, {line, kRoadSink, row});
            Dressing("Road", city, road, {row, kRoadSink, line}, 90.0f);
        }
    const std::string crossing = Sized("Crossing", {kStreetWidth - 2.0f, 0.06f, 3.0f});
    for (const float x : {-40.0f, 0.0f, 40.0f})
        for (const float z : {-40.0f, 0.0f, 40.0f}) {
            const float edge = kStreetWidth / 2 + 1.5f;
            Dressing("Crossing", city, crossing, {x, 0.0f, z + edge});
            Dressing("Crossing", city, crossing, {x, 0.0f, z - edge});
            Dressing("Crossing", city, crossing, {x + edge, 0.0f, z}, 90.0f);
            Dressing("Crossing", city, crossing, {x - edge, 0.0f, z}, 90.0f);
        }
}

// A block's kerbed pavement with a lamp at each corner, and a bin and a
// hydrant on two of its sides, turned by the block's place so that
// neighbouring blocks differ.
void Pavement(engine::GameObject* city, glm::vec2 block, int k) {
    const float b = city::kBlockHalf;
    Dressing("Pavement", city, Sized("Pavement", {2 * b, kPavementHeight, 2 * b}), {block.x, 0.0f, block.y});
    const float corner = b - 0.8f;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            Dressing("StreetLamp", city, "StreetLamp", {block.x + sx * corner, kPavementHeight, block.y + sz * corner},
                     sz > 0 ? 0.0f : 180.0f);
    const float side = (k % 2 == 0) ? 1.0f : -1.0f;
    Dressing("Bin", city, "Bin", {block.x + side * 4.0f, kPavementHeight, block.y + b - 0.7f});
    Dressing("Hydrant", city, "Hydrant", {block.x + b - 0.7f, kPavementHeight, block.y - side * 5.0f});
}

// A row of buildings just outside the wall, and the skyline of the rest of
// the town behind them, on every side.
void Outskirts(engine::GameObject* city) {
    const float rowAt = city::kWall + 6.0f;
    constexpr float kFrontage = 23.0f;  // units of one building along the wall
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * static_cast<float>(side);
        const glm::quat turn = Yaw(yaw);
        for (int k = 0; k < 9; ++k) {
            const float along = (static_cast<float>(k) - 4.0f) * kFrontage;
            // Three heights: each size of building is a mesh (a draw call) of its own.
            const float height = 14.0f + static_cast<float>((k * 7 + side * 3) % 3) * 6.0f;
            const glm::vec3 at = turn * glm::vec3(along, 0.0f, rowAt);
            // Facing the town.
            Dressing("Office", city, Sized("Office", {kFrontage - 1.0f, height, 10.0f}), at, yaw + 180.0f);
        }
        for (int k = 0; k < 3; ++k) {
            const float along = (static_cast<float>(k) - 1.0f) * 110.0f;
            const glm::vec3 at = turn * glm::vec3(along, 0.0f, city::kWall + 60.0f);
            Dressing("Skyline", city, Sized("Skyline", {110.0f, 40.0f + 15.0f * static_cast<float>(k % 2), 40.0f}), at,
                     yaw + 180.0f);
        }
    }
}

} // namespace

void BuildCityWorld(GameController& draft, SceneParts& parts) {
    namespace c = city;
    engine::GameObject* city = engine::GameObject::Create("City");
    draft.City = city;

    // Asphalt everywhere the blocks and streets do not cover: the junctions,
    // and the ground out to the skyline.
    Part("Ground", city, Shape::Plane, {0, 0, 0}, {2 * kBeyondWall, 1, 2 * kBeyondWall}, 0x45474d);
    Streets(city);
    const float w = c::kWall + 0.5f;
    Wall(city, {0, w}, {w + 0.5f, 0.5f});
    Wall(city, {0, -w}, {w + 0.5f, 0.5f});
    Wall(city, {w, 0}, {0.5f, w + 0.5f});
    Wall(city, {-w, 0}, {0.5f, w + 0.5f});
    Outskirts(city);

    int block = 0;
    for (std::size_t k = 0; k < c::kTowers.size(); ++k) {
        const glm::vec2 t = c::kTowers[k];
        Pavement(city, t, block++);
        const float height = 30.0f + 5.0f * static_cast<float>(k);
        engine::GameObject* tower = Dressing("Tower", city, Sized("Tower", {2 * c::kTowerHalf, height, 2 * c::kTowerHalf}),
                                             {t.x, kPavementHeight, t.y});
        MakeSolid(tower, {c::kTowerHalf, c::kTowerHalf});
    }
    for (std::size_t k = 0; k < c::kOffices.size(); ++k) {
        const glm::vec2 o = c::kOffices[k];
        Pavement(city, o, block++);
        // One solid block, two buildings of different heights on it.
        const float height = 18.0f + 4.0f * static_cast<float>(k % 2);  // two heights, a mesh each
        const float half = c::kOfficeHalf;
        engine::GameObject* office = Empty("Office", city, o);
        MakeSolid(office, {half, half});
        Dressing("OfficeWing", office, Sized("Office", {2 * half, height, half}), {0.0f, kPavementHeight, -half / 2}, 180.0f);
        Dressing("OfficeWing", office, Sized("Office", {2 * half, height * 0.6f, half}), {0.0f, kPavementHeight, half / 2});
    }
    for (const glm::vec2 p : c::kParks) {
        Dressing("Park", city, Sized("Park", {2 * c::kBlockHalf, 0.25f, 2 * c::kBlockHalf}), {p.x, 0.0f, p.y});
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                Dressing("Tree", city, "Tree", {p.x + 10.5f * a, 0.0f, p.y + 10.5f * b});
                Dressing("Bush", city, "Bush", {p.x + 10.5f * a, 0.0f, p.y + 4.0f * b});
            }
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
