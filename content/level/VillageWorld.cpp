// The countryside: fenced pastures, meadows, a pond, a windmill and the
// forest edge, with a lone cow and a few sheep wandering about.
#include "game/Script/ObjectBreak2.h"
#include "game/Script/Rotator.h"
#include "content/level/GamePlayParts.h"
#include "content/level/LevelKit.h"
#include "content/level/LevelLayers.h"
#include "content/level/VillageMap.h"
#include "engine/BoxCollider.h"

namespace content::level {

namespace {

using engine::Shape;

// A stretch of fence along the object's own x axis, `length` units long.
void Fence(engine::GameObject* parent, glm::vec2 at, float yaw, float length) {
    engine::GameObject* fence = Empty("Fence", parent, at, yaw);
    fence->SetTag("Prop");
    fence->AddComponent<ObjectBreak2>()->Clip = engine::AudioClip::Get("fence_crack");
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = {length, 1.2f, 0.3f};
    def.center = {0.0f, 0.6f, 0.0f};
    def.layer = LevelLayers::Prop;
    fence->AddComponent<engine::BoxCollider>(def);
    Part("RailTop", fence, Shape::Cube, {0, 1.0f, 0}, {length, 0.12f, 0.12f}, 0xd7ccc8);
    Part("RailLow", fence, Shape::Cube, {0, 0.5f, 0}, {length, 0.12f, 0.12f}, 0xd7ccc8);
}

void Tree(engine::GameObject* parent, glm::vec2 at) {
    engine::GameObject* tree = Empty("Tree", parent, at);
    Part("Trunk", tree, Shape::Cylinder, {0, 1.5f, 0}, {0.8f, 3.0f, 0.8f}, 0x5d4037);
    Part("Crown", tree, Shape::Cone, {0, 5.0f, 0}, {3.5f, 5.0f, 3.5f}, 0x2e7d32);
    MakeSolid(tree, {1.0f, 1.0f});
}

void ForestEdge(engine::GameObject* parent, glm::vec2 at, glm::vec2 half) {
    engine::GameObject* edge = Part("Forest", parent, Shape::Cube, {at.x, 4.0f, at.y}, {half.x * 2, 8.0f, half.y * 2}, 0x1b5e20);
    MakeSolid(edge, half);
}

} // namespace

void BuildVillageWorld(GameController& draft, SceneParts& parts) {
    namespace v = village;
    engine::GameObject* village = engine::GameObject::Create("Village");
    draft.Village = village;

    Part("Ground", village, Shape::Plane, {0, 0, 0}, {2 * v::kWall + 2, 1, 2 * v::kWall + 2}, 0x7cb342);
    for (float half : {v::kInnerRingHalf, v::kOuterRingHalf})
        for (float s : {-1.0f, 1.0f}) {
            Part("Road", village, Shape::Cube, {0, 0.02f, s * half}, {2 * half + 4, 0.02f, 4}, 0xa1887f);
            Part("Road", village, Shape::Cube, {s * half, 0.02f, 0}, {4, 0.02f, 2 * half + 4}, 0xa1887f);
        }
    const float w = v::kWall + 0.5f;
    ForestEdge(village, {0, w}, {w + 0.5f, 0.5f});
    ForestEdge(village, {0, -w}, {w + 0.5f, 0.5f});
    ForestEdge(village, {w, 0}, {0.5f, w + 0.5f});
    ForestEdge(village, {-w, 0}, {0.5f, w + 0.5f});

    // Each side of a pasture has a gate in its middle, between two stretches.
    const float h = v::kFenceHalf;
    const float stretch = h - 3.0f;
    for (const glm::vec2 p : v::kPastures) {
        Part("Pasture", village, Shape::Cube, {p.x, 0.03f, p.y}, {2 * h, 0.03f, 2 * h}, 0x9ccc65);
        for (float s : {-1.0f, 1.0f})
            for (float t : {-1.0f, 1.0f}) {
                const float mid = t * (3.0f + stretch / 2);
                Fence(village, {p.x + mid, p.y + s * h}, 0.0f, stretch);
                Fence(village, {p.x + s * h, p.y + mid}, 90.0f, stretch);
            }
    }
    engine::GameObject* pond = Part("Pond", village, Shape::Cube, {v::kPond.x, 0.05f, v::kPond.y},
                                    {2 * v::kPondHalf.x, 0.1f, 2 * v::kPondHalf.y}, 0x4fc3f7);
    MakeSolid(pond, v::kPondHalf);
    engine::GameObject* mill = Part("Windmill", village, Shape::Cylinder, {v::kWindmill.x, 5.0f, v::kWindmill.y},
                                    {4.0f, 10.0f, 4.0f}, 0xeeeeee);
    MakeSolid(mill, {2.0f, 2.0f});
    engine::GameObject* hub = Empty("Hub", village, v::kWindmill);
    hub->SetLocalPosition({v::kWindmill.x, 9.0f, v::kWindmill.y + 2.2f});
    hub->AddComponent<Rotator>()->zRotation = 2.0f;
    Part("Blades", hub, Shape::Cube, {0, 0, 0}, {9.0f, 0.8f, 0.2f}, 0x8d6e63);
    Part("Blades", hub, Shape::Cube, {0, 0, 0}, {0.8f, 9.0f, 0.2f}, 0x8d6e63);
    for (const glm::vec2 t : v::kTrees) Tree(village, t);

    // The lone cow grazes on the spot; two sheep walk the north meadow (the
    // other meadows are for the levels' farmhands). The last sheep is the
    // prey that level set-up finds registered.
    MakePrey(village, parts, game::ObjectiveKind::Cow, v::kLoneCow, 45.0f, nullptr, 0);
    const std::vector<glm::vec2> loop = v::SquareLoop(v::kMeadows[0], v::kMeadowLoopHalf);
    const auto route = MakeRoute(village, loop, "MeadowRoute");
    for (int leg : {0, 2}) {
        glm::vec2 at;
        float yaw = 0.0f;
        int first = 0;
        StartOnRoute(loop, {0, leg, 0.5f}, at, yaw, first);
        MakePrey(village, parts, game::ObjectiveKind::Sheep, at, yaw, &route, first);
    }
}

} // namespace content::level
