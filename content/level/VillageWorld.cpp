// The countryside: fenced pastures, flowered meadows, crop fields, a pond, a
// windmill, farmhouses and haystacks along dirt tracks, the forest all round
// and hills beyond it, with a lone cow and a few sheep wandering about.
#include <algorithm>
#include <cmath>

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

constexpr float kFenceHeight = 1.2f;    // units
constexpr float kFenceDepth = 0.3f;     // units
constexpr float kTrackWidth = 4.0f;     // units
constexpr float kForestDepth = 12.0f;   // units of trees behind the edge
constexpr float kBeyondEdge = 260.0f;   // units from the centre the ground runs out to, past the far hills

// A stretch of fence along the object's own x axis, `length` units long.
void Fence(engine::GameObject* parent, glm::vec2 at, float yaw, float length) {
    engine::GameObject* fence = Empty("Fence", parent, at, yaw);
    fence->SetTag("Prop");
    fence->AddComponent<ObjectBreak2>()->Clip = engine::AudioClip::Get("fence_crack");
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.size = {length, kFenceHeight, kFenceDepth};
    def.center = {0.0f, kFenceHeight / 2, 0.0f};
    def.layer = LevelLayers::Prop;
    fence->AddComponent<engine::BoxCollider>(def);
    Model(fence, Sized("Fence", {length, kFenceHeight, kFenceDepth}));
}

void Tree(engine::GameObject* parent, glm::vec2 at) {
    engine::GameObject* tree = Dressing("Tree", parent, "Pine", {at.x, 0.0f, at.y});
    MakeSolid(tree, {1.0f, 1.0f});
}

// The edge of the world: a solid strip, and the trees behind it.
void ForestEdge(engine::GameObject* parent, glm::vec2 at, glm::vec2 half) {
    engine::GameObject* edge = Empty("Forest", parent, at);
    MakeSolid(edge, half);
    const bool alongX = half.x > half.y;
    const float length = 2 * std::max(half.x, half.y) + 2 * kForestDepth;
    // Behind the strip, seen from the middle of the map.
    const glm::vec2 out = glm::normalize(at) * (kForestDepth / 2 - std::min(half.x, half.y));
    Dressing("Trees", edge, Sized("Forest", {length, 10.0f, kForestDepth}), {out.x, 0.0f, out.y}, alongX ? 0.0f : 90.0f);
}

// A dirt track round a square, kTrackWidth wide.
void Track(engine::GameObject* parent, float half) {
    const std::string along = Sized("DirtPath", {2 * half + kTrackWidth, 0.03f, kTrackWidth});
    const std::string across = Sized("DirtPath", {2 * half - kTrackWidth, 0.03f, kTrackWidth});
    for (float s : {-1.0f, 1.0f}) {
        Dressing("Track", parent, along, {0.0f, 0.0f, s * half});
        Dressing("Track", parent, across, {s * half, 0.0f, 0.0f}, 90.0f);
    }
}

// Between the forest track and the forest: crop fields on every side, with
// bushes and rocks where the fields leave room.
void Fields(engine::GameObject* parent) {
    const float strip = (village::kOuterRingHalf + kTrackWidth / 2 + village::kWall) / 2;
    const std::string field = Sized("CropField", {28.0f, 0.6f, 9.0f});
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * static_cast<float>(side);
        const glm::quat turn = Yaw(yaw);
        for (float along : {-50.0f, 50.0f}) Dressing("CropField", parent, field, turn * glm::vec3(along, 0.0f, strip), yaw);
        for (float along : {-28.0f, -10.0f, 10.0f, 28.0f})
            Dressing("Bush", parent, "Bush", turn * glm::vec3(along, 0.0f, village::kWall - 2.5f), yaw);
        for (float along : {-9.0f, 70.0f}) Dressing("Rock", parent, "Rock", turn * glm::vec3(along, 0.0f, strip + 1.5f), yaw);
    }
}

// Beyond the forest: gentle hills, and the far hills on the horizon.
void Horizon(engine::GameObject* parent) {
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * static_cast<float>(side);
        const glm::quat turn = Yaw(yaw);
        for (int k = 0; k < 3; ++k) {
            const float along = (static_cast<float>(k) - 1.0f) * 80.0f;
            Dressing("Hill", parent, Sized("Hill", {90.0f, 10.0f + 4.0f * static_cast<float>((k + side) % 2), 45.0f}),
                     turn * glm::vec3(along, 0.0f, village::kWall + kForestDepth + 25.0f), yaw);
        }
        Dressing("FarHills", parent, Sized("FarHills", {380.0f, 35.0f, 60.0f}),
                 turn * glm::vec3(0.0f, 0.0f, village::kWall + 120.0f), yaw + 180.0f);
    }
}

} // namespace

void BuildVillageWorld(GameController& draft, SceneParts& parts) {
    namespace v = village;
    engine::GameObject* village = engine::GameObject::Create("Village");
    draft.Village = village;

    Part("Ground", village, Shape::Plane, {0, 0, 0}, {2 * kBeyondEdge, 1, 2 * kBeyondEdge}, 0x6a9e3a);
    for (float half : {v::kInnerRingHalf, v::kOuterRingHalf}) Track(village, half);
    const float w = v::kWall + 0.5f;
    ForestEdge(village, {0, w}, {w + 0.5f, 0.5f});
    ForestEdge(village, {0, -w}, {w + 0.5f, 0.5f});
    ForestEdge(village, {w, 0}, {0.5f, w + 0.5f});
    ForestEdge(village, {-w, 0}, {0.5f, w + 0.5f});
    Fields(village);
    Horizon(village);

    // Each side of a pasture has a gate in its middle, between two stretches;
    // a haystack stands in its far corner, clear of the grazing loop.
    const float h = v::kFenceHalf;
    const float stretch = h - 3.0f;
    for (const glm::vec2 p : v::kPastures) {
        Dressing("Pasture", village, Sized("Meadow", {2 * h, 0.05f, 2 * h}), {p.x, 0.0f, p.y});
        for (float s : {-1.0f, 1.0f})
            for (float t : {-1.0f, 1.0f}) {
                const float mid = t * (3.0f + stretch / 2);
                Fence(village, {p.x + mid, p.y + s * h}, 0.0f, stretch);
                Fence(village, {p.x + s * h, p.y + mid}, 90.0f, stretch);
            }
        const glm::vec2 corner = p + glm::sign(p) * (h - 3.5f);
        Dressing("Haystack", village, "Haystack", {corner.x, 0.0f, corner.y});
    }
    for (const glm::vec2 m : v::kMeadows)
        Dressing("Meadow", village, Sized("Meadow", {2 * v::kMeadowLoopHalf + 6, 0.04f, 2 * v::kMeadowLoopHalf + 6}),
                 {m.x, 0.0f, m.y});

    engine::GameObject* pond = Dressing("Pond", village, Sized("Pond", {2 * v::kPondHalf.x, 0.4f, 2 * v::kPondHalf.y}),
                                        {v::kPond.x, 0.0f, v::kPond.y});
    MakeSolid(pond, v::kPondHalf);
    for (float sx : {-1.0f, 1.0f})
        Dressing("Rock", village, "Rock", {v::kPond.x + sx * (v::kPondHalf.x + 1.5f), 0.0f, v::kPond.y - v::kPondHalf.y});
    engine::GameObject* mill = Dressing("Windmill", village, "Windmill", {v::kWindmill.x, 0.0f, v::kWindmill.y});
    MakeSolid(mill, {2.0f, 2.0f});
    // The sails' hub: the windmill's sails turn about it.
    engine::GameObject* hub = Empty("Hub", village, v::kWindmill);
    hub->SetLocalPosition({v::kWindmill.x, 9.0f, v::kWindmill.y + 2.2f});
    hub->AddComponent<Rotator>()->zRotation = 2.0f;
    Empty("Sails", hub, {0.0f, 0.0f});
    for (const glm::vec2 t : v::kTrees) Tree(village, t);
    // Farmhouses in the corners beyond the forest track (the lone cow has
    // the fourth), each between two shade trees.
    for (const glm::vec2 corner : {glm::vec2{1, 1}, glm::vec2{-1, 1}, glm::vec2{1, -1}, glm::vec2{-1, -1}}) {
        if (corner.x > 0 || corner.y > 0)
            Dressing("Farmhouse", village, "Farmhouse", {84 * corner.x, 0.0f, 84 * corner.y},
                     glm::degrees(std::atan2(-corner.x, -corner.y)));
        Dressing("ShadeTree", village, "Tree", {88 * corner.x, 0.0f, 70 * corner.y});
        Dressing("ShadeTree", village, "Tree", {70 * corner.x, 0.0f, 88 * corner.y});
    }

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
