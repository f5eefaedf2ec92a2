// The world the rampage happens in: towers and offices, streets, parks and
// street furniture in town; fields, ponds, hills, a windmill and a farmhouse
// in the village; and the far backdrops (the skyline, the forest, the far
// hills) that close the world off so it has no edge. None of it breaks;
// the windmill's sails turn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/Palette.h"
#include "window/core/models/Shapes.h"

namespace render {

namespace {

namespace pal = palette;
using shapes::OrientedBox;
using shapes::Panel;
using shapes::Prism;

constexpr float kPi = 3.14159265358979f;
constexpr float kHair = 0.01f;  // markings sit this far above what they are painted on

glm::quat About(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }


// The same scatter every time: a number in [0, 1) from three integers.
float Hash(int a, int b, int c = 0) {
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^
                 static_cast<unsigned>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 10000u) / 10000.0f;
}

RigModel Begin(const ModelRequest& request, const Paint& natural) {
    RigModel m;
    m.name = request.name;
    m.plan = BodyPlan::Static;
    m.naturalColour = natural.colour;
    return m;
}

RigModel Finish(RigModel m, MeshBuilder& b) {
    AddPart(m, "body", PartRole::Fixed, -1, glm::vec3(0.0f), b);
    FinishRig(m);
    return m;
}


// A mark painted on the ground: a quad facing up, a hair above `y`.
void Mark(MeshBuilder& b, glm::vec3 centre, glm::vec2 size, const Paint& paint) {
    b.Quad(centre + glm::vec3(0, kHair, 0), size, paint);
}

// A slab standing on the ground, `size` big.
void Slab(MeshBuilder& b, glm::vec3 size, const Paint& paint) { b.Box({0, size.y * 0.5f, 0}, size, paint); }

// A flat disc or drum that is round only in plan: radii along x and z.
void Ellipse(MeshBuilder& b, glm::vec3 centre, float rx, float rz, float height, int segments, const Paint& paint) {
    MeshBuilder unit("unit");
    unit.Cylinder(glm::vec3(0), 1.0f, 1.0f, height, segments, paint);
    const MeshData disc = unit.Finish();
    b.Append(disc, glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(rx, 1.0f, rz)));
}

// A small building's window: a frame standing proud of the wall, glass on it.
void Window(MeshBuilder& b, glm::vec3 onWall, glm::vec3 normal, float width, float height, bool lit) {
    const glm::vec3 n = glm::normalize(normal);
    const glm::vec3 side = glm::abs(glm::cross(glm::vec3(0, 1, 0), n));
    const glm::vec3 extent = side * width + glm::vec3(0, height, 0);
    b.Box(onWall + n * 0.03f, extent + side * 0.16f + glm::vec3(0, 0.16f, 0) + glm::abs(n) * 0.06f, pal::kWindowFrame);
    b.Box(onWall + n * 0.05f, extent + glm::abs(n) * 0.06f, lit ? pal::kGlassLit : pal::kGlass);
}

// One slope of a tiled roof, rows of tiles from the eave up to the ridge.
void TiledSlope(MeshBuilder& b, glm::vec3 eave, glm::vec3 ridge, float length, glm::vec3 ridgeAxis, int rows) {
    const glm::vec3 up = ridge - eave;
    const float slope = glm::length(up);
    const glm::vec3 down = -up / slope;
    glm::vec3 normal = glm::normalize(glm::cross(ridgeAxis, down));
    if (normal.y < 0.0f) normal = -normal;
    const float row = slope / static_cast<float>(rows);
    for (int k = 0; k < rows; ++k) {
        const glm::vec3 centre = eave - down * (row * (static_cast<float>(k) + 0.5f)) + normal * 0.08f;
        OrientedBox(b, centre, {length, 0.16f, row * 1.08f}, normal, down, (k % 2) ? pal::kRoofTileDark : pal::kRoofTile);
    }
}

// A smooth mound: rings of a cosine bump, flat shaded into facets.
void Mound(MeshBuilder& b, glm::vec3 base, float rx, float rz, float height, int rings, int segments, const Paint& paint) {
    const std::uint32_t top = b.Vertex(base + glm::vec3(0, height, 0), paint);
    std::vector<std::uint32_t> previous;
    for (int r = 1; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float y = height * 0.5f * (1.0f + std::cos(kPi * t));
        std::vector<std::uint32_t> ring;
        for (int k = 0; k < segments; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
            ring.push_back(b.Vertex(base + glm::vec3(std::sin(a) * rx * t, y, std::cos(a) * rz * t), paint));
        }
        for (int k = 0; k < segments; ++k) {
            const auto a = static_cast<std::size_t>(k), c = static_cast<std::size_t>((k + 1) % segments);
            // Increasing angle turns clockwise seen from above, so each face goes outer-next, outer, inner.
            if (previous.empty()) {
                b.Triangle(top, ring[a], ring[c]);
            } else {
                b.Triangle(previous[a], ring[a], ring[c]);
                b.Triangle(previous[a], ring[c], previous[c]);
            }
        }
        previous = std::move(ring);
    }
}

// ---------------------------------------------------------------------------
// City blocks: a lobby, floors of windows laid out to fit the block, a flat
// roof with a parapet and the things that stand on roofs.

struct BlockStyle {
    const Paint* walls[4];
    float windowWidth;   // of a bay
    float windowHeight;  // of a floor
    bool sills;          // framed windows over a ledge (masonry), or panes in a band (glass and steel)
    bool antenna;
};

const BlockStyle kTowerStyle{{&pal::kTowerSteel, &pal::kPlasterBlue, &pal::kTowerSand, &pal::kConcrete}, 0.74f, 0.62f,
                             false, true};
const BlockStyle kOfficeStyle{{&pal::kPlasterCream, &pal::kBrickRed, &pal::kTowerCoral, &pal::kPlasterPeach}, 0.5f,
                              0.5f, true, false};

constexpr float kFloorHeight = 3.0f;
constexpr float kBayWidth = 2.75f;

RigModel Block(const ModelRequest& request, glm::vec3 fallback, const BlockStyle& style) {
    const glm::vec3 size = request.SizeOr(fallback);
    const int seed = static_cast<int>(size.x * 3 + size.y * 7 + size.z * 11);
    // Blocks of different sizes take different walls, so a street is not of one colour.
    const auto pick = static_cast<std::size_t>(Hash(static_cast<int>(size.x * 10), static_cast<int>(size.y * 10),
                                                    static_cast<int>(size.z * 10)) * 4.0f);
    const Paint& wall = *style.walls[std::min<std::size_t>(pick, 3)];
    RigModel m = Begin(request, wall);
    m.boxShadow = true;
    MeshBuilder b("body");
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    const float roofH = std::min(1.0f, size.y * 0.1f);
    const float lobby = std::min(4.0f, size.y * 0.3f);
    b.Box({0, size.y * 0.5f, 0}, size, wall);
    b.Box({0, size.y - roofH * 0.5f, 0}, {size.x + 0.3f, roofH, size.z + 0.3f}, pal::kWindowFrame);  // parapet cap
    Mark(b, {0, size.y, 0}, {std::max(0.5f, size.x - 1.0f), std::max(0.5f, size.z - 1.0f)}, pal::kRoofFlat);  // inside the parapet
    // The lobby: glass between the ground and the first floor on the front, doors in it.
    const float lobbyGlass = std::clamp(lobby - 1.2f, 0.5f, 2.4f);
    Panel(b, {0, 0.3f + lobbyGlass * 0.5f, hz + kHair}, {0, 0, 1}, {0, 1, 0}, size.x * 0.7f, lobbyGlass, pal::kGlassLit);
    Panel(b, {0, std::min(2.1f, lobbyGlass) * 0.5f + 0.3f, hz + 2 * kHair}, {0, 0, 1}, {0, 1, 0},
          std::min(2.4f, size.x * 0.2f), std::min(2.1f, lobbyGlass), pal::kDoorWood);
    b.Box({0, lobby - 0.2f, hz + 0.2f}, {size.x * 0.8f, 0.2f, 0.4f}, pal::kWindowFrame);  // canopy

    // Floors: about three units each, however tall the block is.
    const float body = size.y - lobby - roofH;
    const int floors = std::max(0, static_cast<int>(std::floor(body / kFloorHeight)));
    const float glassH = kFloorHeight * style.windowHeight;
    struct Face {
        glm::vec3 normal;
        float width, offset;
    };
    const Face faces[] = {{{0, 0, 1}, size.x, hz}, {{0, 0, -1}, size.x, hz}, {{1, 0, 0}, size.z, hx}, {{-1, 0, 0}, size.z, hx}};
    for (int f = 0; f < 4; ++f) {
        const Face& face = faces[f];
        const int bays = std::max(1, static_cast<int>(std::lround(face.width / kBayWidth)));
        const float bay = face.width / static_cast<float>(bays);
        const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), face.normal);
        const float glassW = std::min(bay * style.windowWidth, kBayWidth * style.windowWidth);
        for (int row = 0; row < floors; ++row) {
            const float y = lobby + kFloorHeight * (static_cast<float>(row) + 0.5f);
            for (int k = 0; k < bays; ++k) {
                const float along = (static_cast<float>(k) + 0.5f) * bay - face.width * 0.5f;
                const glm::vec3 at = face.normal * face.offset + right * along + glm::vec3(0, y, 0);
                if (style.sills)
                    Panel(b, at + face.normal * kHair, face.normal, {0, 1, 0}, glassW + 0.22f, glassH + 0.22f,
                          pal::kWindowFrame);
                Panel(b, at + face.normal * (2 * kHair), face.normal, {0, 1, 0}, glassW, glassH,
                      Hash(seed + f, row, k) < 0.22f ? pal::kGlassLit : pal::kGlass);
            }
            // Glass and steel: one frame band along the floor holds its panes.
            if (!style.sills)
                Panel(b, face.normal * (face.offset + kHair) + glm::vec3(0, y, 0), face.normal, {0, 1, 0},
                      face.width - 0.3f, glassH + 0.22f, pal::kWindowFrame);
            if (style.sills)
                b.Box(face.normal * (face.offset + 0.06f) + glm::vec3(0, y - glassH * 0.5f - 0.12f, 0),
                      glm::abs(right) * (face.width - 0.2f) + glm::vec3(0, 0.12f, 0) + glm::abs(face.normal) * 0.12f,
                      pal::kWindowFrame);
        }
    }
    // On the roof: a water tank on legs, vents, an air unit, maybe an aerial.
    const float roof = size.y;
    if (size.x >= 4.0f && size.z >= 4.0f) {
        const glm::vec3 tank(hx * 0.45f, roof, -hz * 0.4f);
        for (float dx : {-0.7f, 0.7f})
            for (float dz : {-0.7f, 0.7f}) b.Box(tank + glm::vec3(dx, 0.6f, dz), {0.14f, 1.2f, 0.14f}, pal::kMetalDark);
        b.Cylinder(tank + glm::vec3(0, 2.2f, 0), 1.1f, 1.1f, 2.0f, 8, pal::kWaterTank);
        b.Cylinder(tank + glm::vec3(0, 3.5f, 0), 1.2f, 0.0f, 0.6f, 8, pal::kMetalDark);
        b.Box({-hx * 0.4f, roof + 0.5f, hz * 0.3f}, {2.2f, 1.0f, 1.4f}, pal::kHubcap);
        b.Box({-hx * 0.4f, roof + 0.4f, -hz * 0.45f}, {0.8f, 0.8f, 0.8f}, pal::kConcrete);
        b.Box({hx * 0.35f, roof + 0.3f, hz * 0.45f}, {1.2f, 0.6f, 0.6f}, pal::kConcrete);
    }
    if (style.antenna && size.y > 25.0f) {
        b.Cylinder({-hx * 0.1f, roof + 3.0f, 0}, 0.12f, 0.06f, 6.0f, 4, pal::kMetalDark);
        b.Box({-hx * 0.1f, roof + 6.05f, 0}, {0.25f, 0.25f, 0.25f}, pal::kTailLight);
    }
    return Finish(std::move(m), b);
}

RigModel Tower(const ModelRequest& r) { return Block(r, {20.0f, 35.0f, 20.0f}, kTowerStyle); }
RigModel Office(const ModelRequest& r) { return Block(r, {16.0f, 16.0f, 16.0f}, kOfficeStyle); }

// The town beyond the wall: a row of blocks of different heights, their
// fronts (+z) striped with windows; big and plain, it is seen from far off.
RigModel Skyline(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({48.0f, 30.0f, 8.0f});
    RigModel m = Begin(request, pal::kSkylineBlue);
    m.boxShadow = true;
    MeshBuilder b("body");
    const int blocks = std::max(1, static_cast<int>(std::lround(size.x / 12.0f)));
    const float width = size.x / static_cast<float>(blocks);
    // Heights scattered, the tallest at the full height.
    float tallest = 0.0f;
    for (int k = 0; k < blocks; ++k) tallest = std::max(tallest, 0.35f + 0.65f * Hash(k, 7));
    for (int k = 0; k < blocks; ++k) {
        const float h = size.y * (0.35f + 0.65f * Hash(k, 7)) / tallest;
        const float w = width * (0.75f + 0.25f * Hash(k, 3));
        const float d = size.z * (0.6f + 0.4f * Hash(k, 5));
        const float x = -size.x * 0.5f + width * (static_cast<float>(k) + 0.5f);
        const float z = (size.z - d) * 0.5f * (Hash(k, 9) * 2.0f - 1.0f);
        b.Box({x, h * 0.5f, z}, {w, h, d}, (k % 2) ? pal::kSkylineGrey : pal::kSkylineBlue);
        // A few bands of windows, spaced like floors seen from afar.
        for (float y = 6.0f; y < h - 3.0f; y += 7.0f)
            Panel(b, {x, y, z + d * 0.5f + kHair}, {0, 0, 1}, {0, 1, 0}, w * 0.8f, 1.6f, pal::kSkylineWindow);
    }
    return Finish(std::move(m), b);
}

// ---------------------------------------------------------------------------
// Trees, bushes and rocks.

RigModel Tree(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kLeaf);
    MeshBuilder b("body");
    b.Cylinder({0, 1.2f, 0}, 0.3f, 0.2f, 2.4f, 6, pal::kBark);
    b.Ball({0, 3.3f, 0}, {1.7f, 1.5f, 1.7f}, 1, pal::kLeaf);
    b.Ball({0.8f, 3.9f, 0.4f}, {1.1f, 1.0f, 1.1f}, 1, pal::kLeafLight);
    b.Ball({-0.7f, 3.7f, -0.5f}, {1.1f, 1.0f, 1.1f}, 1, pal::kLeafDark);
    b.Ball({-0.1f, 4.3f, 0.1f}, {0.9f, 0.7f, 0.9f}, 1, pal::kLeafLight);
    return Finish(std::move(m), b);
}

RigModel Pine(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kPineNeedle);
    MeshBuilder b("body");
    b.Cylinder({0, 0.8f, 0}, 0.28f, 0.2f, 1.6f, 6, pal::kBark);
    const struct {
        float y, r, h;
    } tiers[] = {{1.3f, 2.0f, 3.0f}, {3.3f, 1.55f, 2.7f}, {5.2f, 1.05f, 2.8f}};
    for (const auto& t : tiers) b.Cylinder({0, t.y + t.h * 0.5f, 0}, t.r, 0.0f, t.h, 8, pal::kPineNeedle);
    return Finish(std::move(m), b);
}

RigModel Bush(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kLeaf);
    MeshBuilder b("body");
    b.Ball({0, 0.6f, 0}, {0.9f, 0.6f, 0.8f}, 1, pal::kLeaf);
    b.Ball({0.55f, 0.5f, 0.2f}, {0.55f, 0.5f, 0.55f}, 1, pal::kLeafLight);
    b.Ball({-0.5f, 0.45f, -0.15f}, {0.5f, 0.45f, 0.5f}, 1, pal::kLeafDark);
    return Finish(std::move(m), b);
}

RigModel Rock(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kRockGrey);
    MeshBuilder b("body");
    // A faceted boulder with a flat seat, a smaller stone against it.
    b.Cylinder({0, 0.25f, 0}, 0.85f, 0.6f, 0.5f, 6, pal::kRockGrey, About(15, {0, 1, 0}));
    b.Ball({0.05f, 0.5f, -0.05f}, {0.62f, 0.4f, 0.55f}, 0, pal::kRockGrey, About(25, {0, 1, 0}));
    b.Cylinder({0.75f, 0.17f, 0.4f}, 0.38f, 0.22f, 0.34f, 5, pal::kRockDark, About(40, {0, 1, 0}));
    return Finish(std::move(m), b);
}

// ---------------------------------------------------------------------------
// Street furniture.

RigModel StreetLamp(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kMetalDark);
    MeshBuilder b("body");
    b.Cylinder({0, 0.2f, 0}, 0.22f, 0.18f, 0.4f, 6, pal::kMetalDark);
    b.Cylinder({0, 2.6f, 0}, 0.09f, 0.07f, 4.6f, 6, pal::kMetalDark);
    b.Box({0, 4.85f, 0.45f}, {0.1f, 0.1f, 1.0f}, pal::kMetalDark);  // the arm
    b.Box({0, 4.8f, 1.0f}, {0.45f, 0.18f, 0.6f}, pal::kMetalDark);  // the head
    b.Box({0, 4.68f, 1.0f}, {0.36f, 0.08f, 0.5f}, pal::kLampGlow);
    return Finish(std::move(m), b);
}

RigModel Bin(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kBinGreen);
    MeshBuilder b("body");
    b.Cylinder({0, 0.45f, 0}, 0.32f, 0.36f, 0.9f, 8, pal::kBinGreen);
    b.Cylinder({0, 0.95f, 0}, 0.4f, 0.34f, 0.1f, 8, pal::kBinLid);
    b.Cylinder({0, 0.7f, 0}, 0.37f, 0.37f, 0.06f, 8, pal::kMetalDark);
    return Finish(std::move(m), b);
}

RigModel Hydrant(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kHydrantRed);
    MeshBuilder b("body");
    b.Cylinder({0, 0.05f, 0}, 0.26f, 0.26f, 0.1f, 8, pal::kHydrantRed);
    b.Cylinder({0, 0.4f, 0}, 0.17f, 0.17f, 0.6f, 8, pal::kHydrantRed);
    b.Cylinder({0, 0.75f, 0}, 0.2f, 0.08f, 0.14f, 8, pal::kHydrantRed);
    b.Box({0, 0.86f, 0}, {0.08f, 0.08f, 0.08f}, pal::kHubcap);
    b.Box({0, 0.5f, 0}, {0.56f, 0.13f, 0.13f}, pal::kHubcap);   // the nozzles
    b.Box({0, 0.5f, 0.2f}, {0.16f, 0.16f, 0.14f}, pal::kHubcap);
    return Finish(std::move(m), b);
}

// ---------------------------------------------------------------------------
// Ground: streets, parks, paths and fields. Each fills its size; markings
// lie a hair above the surface they are painted on.

// Zebra stripes: bars running along z, repeated across x, a hair proud of a
// road as thick as the crossing.
RigModel Crossing(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({6.0f, 0.02f, 4.0f});
    RigModel m = Begin(request, pal::kCrossingWhite);
    MeshBuilder b("body");
    // Bars and gaps of about 0.55 and 0.45, a bar at each edge.
    const int stripes = std::max(1, static_cast<int>(std::lround((size.x + 0.45f) / 1.0f)));
    const float pitch = size.x / (static_cast<float>(stripes) - 0.45f), bar = pitch * 0.55f;
    const float h = size.y + kHair;
    for (int k = 0; k < stripes; ++k) {
        const float x = -size.x * 0.5f + bar * 0.5f + pitch * static_cast<float>(k);
        b.Box({x, h * 0.5f, 0}, {stripes == 1 ? size.x : bar, h, size.z}, pal::kCrossingWhite);
    }
    return Finish(std::move(m), b);
}

// A paved slab with a kerb all round and joints between the flags.
RigModel Pavement(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({8.0f, 0.2f, 8.0f});
    RigModel m = Begin(request, pal::kPavement);
    MeshBuilder b("body");
    Slab(b, size, pal::kPavement);
    const float kerb = std::min(0.3f, std::min(size.x, size.z) * 0.1f);
    const float y = size.y * 0.5f + kHair;
    for (float s : {-1.0f, 1.0f}) {
        b.Box({0, y, s * (size.z - kerb) * 0.5f}, {size.x, size.y + 2 * kHair, kerb}, pal::kKerb);
        b.Box({s * (size.x - kerb) * 0.5f, y, 0}, {kerb, size.y + 2 * kHair, size.z - 2 * kerb}, pal::kKerb);
    }
    constexpr float kFlag = 2.0f;
    for (float x = -size.x * 0.5f + kFlag; x < size.x * 0.5f - kFlag * 0.5f; x += kFlag)
        Mark(b, {x, size.y, 0}, {0.05f, size.z - 2 * kerb}, pal::kConcrete);
    for (float z = -size.z * 0.5f + kFlag; z < size.z * 0.5f - kFlag * 0.5f; z += kFlag)
        Mark(b, {0, size.y, z}, {size.x - 2 * kerb, 0.05f}, pal::kConcrete);
    return Finish(std::move(m), b);
}

// Asphalt with a dashed centre line along its length.
RigModel Road(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({8.0f, 0.02f, 16.0f});
    RigModel m = Begin(request, pal::kAsphalt);
    MeshBuilder b("body");
    Slab(b, size, pal::kAsphalt);
    const bool alongZ = size.z >= size.x;
    const float length = alongZ ? size.z : size.x;
    constexpr float kDash = 2.0f, kGap = 2.0f;
    const int dashes = std::max(1, static_cast<int>(length / (kDash + kGap)));
    const float pitch = length / static_cast<float>(dashes);
    for (int k = 0; k < dashes; ++k) {
        const float t = -length * 0.5f + pitch * (static_cast<float>(k) + 0.5f);
        Mark(b, alongZ ? glm::vec3(0, size.y, t) : glm::vec3(t, size.y, 0),
             alongZ ? glm::vec2(0.25f, kDash) : glm::vec2(kDash, 0.25f), pal::kLaneYellow);
    }
    return Finish(std::move(m), b);
}

// Grass with paths crossing it and a round plaza where they meet.
RigModel Park(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({20.0f, 0.24f, 20.0f});
    RigModel m = Begin(request, pal::kParkGrass);
    MeshBuilder b("body");
    Slab(b, size, pal::kParkGrass);
    const float path = std::min(2.0f, std::min(size.x, size.z) * 0.12f);
    Mark(b, {0, size.y, 0}, {size.x, path}, pal::kPathStone);
    Mark(b, {0, size.y, 0}, {path, size.z}, pal::kPathStone);
    const float plaza = std::min(size.x, size.z) * 0.16f;
    b.Cylinder({0, size.y + kHair, 0}, plaza, plaza, 2 * kHair, 12, pal::kPathStone);
    // Flower beds in the four quarters.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Ellipse(b, {sx * size.x * 0.25f, size.y + 0.06f, sz * size.z * 0.25f}, size.x * 0.08f, size.z * 0.08f, 0.12f,
                    8, (sx * sz > 0) ? pal::kFlowerPink : pal::kFlowerYellow);
    return Finish(std::move(m), b);
}

RigModel DirtPath(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({3.0f, 0.03f, 12.0f});
    RigModel m = Begin(request, pal::kDirtPath);
    MeshBuilder b("body");
    Slab(b, size, pal::kDirtPath);
    const bool alongZ = size.z >= size.x;
    const float across = alongZ ? size.x : size.z;
    for (float s : {-0.22f, 0.22f}) {  // cart ruts
        const float o = s * across;
        Mark(b, alongZ ? glm::vec3(o, size.y, 0) : glm::vec3(0, size.y, o),
             alongZ ? glm::vec2(across * 0.1f, size.z) : glm::vec2(size.x, across * 0.1f), pal::kSoil);
    }
    return Finish(std::move(m), b);
}

// Grass with tufts of longer grass: scattered dots of colour read as litter
// from the play camera, tufts as a field.
RigModel Meadow(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({12.0f, 0.05f, 12.0f});
    RigModel m = Begin(request, pal::kMeadowGrass);
    MeshBuilder b("body");
    Slab(b, size, pal::kMeadowGrass);
    const int tufts = std::clamp(static_cast<int>(size.x * size.z / 30.0f), 2, 16);
    for (int k = 0; k < tufts; ++k) {
        const float x = (Hash(k, 1) - 0.5f) * (size.x - 1.0f), z = (Hash(k, 2) - 0.5f) * (size.z - 1.0f);
        for (int blade = 0; blade < 3; ++blade) {
            const float a = 2.1f * static_cast<float>(blade) + Hash(k, 3);
            const float tall = 0.12f + 0.05f * Hash(k, 4 + blade);
            const glm::vec3 at(x + 0.3f * std::sin(a), size.y + tall * 0.5f, z + 0.3f * std::cos(a));
            b.Cylinder(at, 0.3f, 0.0f, tall, 4, blade == 1 ? pal::kLeaf : pal::kLeafLight);
        }
    }
    return Finish(std::move(m), b);
}

// Rows of crop along z on ploughed soil.
RigModel CropField(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({12.0f, 0.6f, 10.0f});
    RigModel m = Begin(request, pal::kCrop);
    MeshBuilder b("body");
    const float soil = std::min(0.1f, size.y * 0.3f);
    b.Box({0, soil * 0.5f, 0}, {size.x, soil, size.z}, pal::kSoil);
    const int rows = std::max(1, static_cast<int>(std::lround(size.x / 1.2f)));
    const float pitch = size.x / static_cast<float>(rows);
    const float half = pitch * 0.4f, top = size.y;
    for (int k = 0; k < rows; ++k) {
        const float x = -size.x * 0.5f + pitch * (static_cast<float>(k) + 0.5f);
        Prism(b, {x, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{-half, soil}, {half, soil}, {half * 0.4f, top}, {-half * 0.4f, top}},
              size.z - 0.4f, (k % 2) ? pal::kCropGreen : pal::kCrop);
    }
    return Finish(std::move(m), b);
}

// Water in a sandy bank, a couple of lily pads.
RigModel Pond(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({8.0f, 0.1f, 6.0f});
    RigModel m = Begin(request, pal::kWater);
    MeshBuilder b("body");
    const float rx = size.x * 0.5f, rz = size.z * 0.5f, bank = std::min(1.0f, std::min(rx, rz) * 0.25f);
    Ellipse(b, {0, size.y * 0.35f, 0}, rx, rz, size.y * 0.7f, 16, pal::kSand);
    Ellipse(b, {0, size.y * 0.5f, 0}, rx - bank, rz - bank, size.y, 16, pal::kWater);
    Ellipse(b, {0, size.y * 0.5f + kHair, 0}, (rx - bank) * 0.55f, (rz - bank) * 0.55f, size.y, 12, pal::kWaterDeep);
    for (int k = 0; k < 3; ++k) {
        const float a = 1.3f + 2.1f * static_cast<float>(k);
        Ellipse(b, {std::sin(a) * (rx - bank) * 0.7f, size.y + kHair, std::cos(a) * (rz - bank) * 0.7f}, 0.45f, 0.45f,
                2 * kHair, 6, pal::kLilyPad);
    }
    return Finish(std::move(m), b);
}

RigModel Hill(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({16.0f, 3.0f, 16.0f});
    RigModel m = Begin(request, pal::kHillGreen);
    MeshBuilder b("body");
    Mound(b, glm::vec3(0), size.x * 0.5f, size.z * 0.5f, size.y, 5, 16, pal::kHillGreen);
    return Finish(std::move(m), b);
}

// ---------------------------------------------------------------------------
// The farm.

RigModel Haystack(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kHay);
    MeshBuilder b("body");
    b.Cylinder({0, 0.7f, 0}, 1.4f, 1.5f, 1.4f, 10, pal::kHay);
    b.Cylinder({0, 2.0f, 0}, 1.45f, 0.15f, 1.2f, 10, pal::kHayDark);
    b.Cylinder({0, 2.75f, 0}, 0.18f, 0.0f, 0.3f, 6, pal::kHayDark);
    return Finish(std::move(m), b);
}

// Two storeys under a tiled roof, a porch on the front, a chimney: the
// farmer's house, bigger than the houses that break.
RigModel Farmhouse(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kPlasterCream);
    m.boxShadow = true;
    MeshBuilder b("body");
    constexpr float kW = 8.0f, kD = 6.0f, kWall = 5.6f, kPeak = 8.2f;
    const float hx = kW * 0.5f, hz = kD * 0.5f;
    b.Box({0, kWall * 0.5f, 0}, {kW, kWall, kD}, pal::kPlasterCream);
    b.Box({0, 0.2f, 0}, {kW + 0.1f, 0.4f, kD + 0.1f}, pal::kConcrete);
    const std::vector<glm::vec2> gable = {{-hz, kWall}, {hz, kWall}, {0, kPeak - 0.1f}};
    Prism(b, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, gable, kW, pal::kPlasterCream);
    for (float s : {1.0f, -1.0f})
        TiledSlope(b, {0, kWall - 0.3f, s * (hz + 0.45f)}, {0, kPeak, 0}, kW + 0.6f, {1, 0, 0}, 5);
    // Windows on both floors; the door and porch on the front.
    for (float x : {-2.8f, -1.2f, 1.2f, 2.8f}) {
        if (std::abs(x) > 2.0f) Window(b, {x, 1.6f, hz}, {0, 0, 1}, 0.9f, 1.1f, x > 0);
        Window(b, {x, 4.1f, hz}, {0, 0, 1}, 0.9f, 1.0f, x < 0 && x > -2.0f);
        Window(b, {x, 1.6f, -hz}, {0, 0, -1}, 0.9f, 1.1f, false);
        Window(b, {x, 4.1f, -hz}, {0, 0, -1}, 0.9f, 1.0f, false);
    }
    for (float s : {-1.0f, 1.0f})
        for (float z : {-1.3f, 1.3f}) Window(b, {s * hx, 2.8f, z}, {s, 0, 0}, 0.9f, 1.1f, false);
    b.Box({0, 1.15f, hz + 0.04f}, {1.3f, 2.3f, 0.08f}, pal::kWindowFrame);
    b.Box({0, 1.1f, hz + 0.08f}, {1.1f, 2.1f, 0.06f}, pal::kDoorWood);
    b.Box({0, 0.12f, hz + 1.0f}, {3.6f, 0.24f, 2.0f}, pal::kBenchWood);    // porch deck
    b.Box({0, 2.75f, hz + 1.05f}, {3.9f, 0.14f, 2.3f}, pal::kRoofTile);    // porch roof
    for (float x : {-1.7f, 1.7f}) b.Box({x, 1.4f, hz + 1.85f}, {0.16f, 2.6f, 0.16f}, pal::kWindowFrame);
    b.Box({-2.6f, 8.0f, -1.2f}, {0.7f, 2.4f, 0.7f}, pal::kBrickRed);      // chimney
    return Finish(std::move(m), b);
}

// A round stone tower with a cap; the sails turn on a hub in front of it.
RigModel Windmill(const ModelRequest& request) {
    RigModel m = Begin(request, pal::kMillWhite);
    MeshBuilder b("tower");
    b.Cylinder({0, 4.0f, 0}, 2.1f, 1.4f, 8.0f, 8, pal::kMillWhite);
    b.Cylinder({0, 8.1f, 0}, 1.55f, 1.55f, 0.25f, 8, pal::kBenchWood);
    b.Cylinder({0, 9.2f, 0}, 1.6f, 0.2f, 2.0f, 8, pal::kRoofTile);
    b.Box({0, 9.0f, 1.4f}, {0.5f, 0.5f, 1.0f}, pal::kDoorWood);  // the axle housing
    b.Box({0, 1.0f, 2.0f}, {1.0f, 2.0f, 0.2f}, pal::kDoorWood);
    for (float y : {3.8f, 6.2f}) Window(b, {0, y, 2.1f - 0.0875f * y}, {0, 0, 1}, 0.5f, 0.7f, false);
    AddPart(m, "tower", PartRole::Fixed, -1, glm::vec3(0.0f), b);
    // The sails: four spars, a cloth on each, about the hub.
    const glm::vec3 hub(0, 9.0f, 2.2f);
    MeshBuilder s("sails");
    s.Cylinder(hub, 0.35f, 0.35f, 0.4f, 8, pal::kMetalDark, About(90, {1, 0, 0}));
    for (int k = 0; k < 4; ++k) {
        const glm::quat turn = About(45.0f + 90.0f * static_cast<float>(k), {0, 0, 1});
        s.Box(hub + turn * glm::vec3(0, 2.4f, 0.05f), {0.16f, 4.8f, 0.12f}, pal::kBenchWood, turn);
        s.Box(hub + turn * glm::vec3(0.42f, 2.9f, 0.0f), {0.7f, 3.4f, 0.05f}, pal::kSailCloth, turn);
    }
    AddPart(m, "sails", PartRole::Spin, 0, hub, s);
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// Backdrops past the world's edge: big shapes, few faces.

// A wall of tree crowns along x, two staggered rows over a dark understorey.
RigModel Forest(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({36.0f, 9.0f, 5.0f});
    RigModel m = Begin(request, pal::kForestNear);
    MeshBuilder b("body");
    b.Box({0, size.y * 0.3f, 0}, {size.x, size.y * 0.6f, size.z * 0.7f}, pal::kForestFar);
    const float spacing = std::max(3.5f, size.x / 60.0f);
    const int crowns = std::max(1, static_cast<int>(size.x / spacing));
    const float pitch = size.x / static_cast<float>(crowns);
    const float r = pitch * 0.75f;
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < crowns; ++k) {
            const float x = -size.x * 0.5f + pitch * (static_cast<float>(k) + 0.5f * static_cast<float>(row + 1)) - pitch * 0.25f;
            if (x > size.x * 0.5f - r * 0.6f || x < -size.x * 0.5f + r * 0.4f) continue;
            const float h = size.y * (0.55f + 0.3f * Hash(k, row, 4));
            const float z = (row == 0 ? 0.25f : -0.25f) * size.z;
            const float cr = r * (0.85f + 0.3f * Hash(k, row, 6));
            b.Ball({x, h, z}, {cr, std::min(size.y - h, size.y * 0.45f), size.z * 0.25f}, 1,
                   row == 0 ? pal::kForestNear : pal::kForestFar);
        }
    return Finish(std::move(m), b);
}

// Rolling hills along x: a near, lower range and a far, taller one.
RigModel FarHills(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({60.0f, 12.0f, 16.0f});
    RigModel m = Begin(request, pal::kFarHill);
    MeshBuilder b("body");
    const int columns = std::clamp(static_cast<int>(size.x / 8.0f), 16, 64);
    constexpr int kRows = 4;
    for (int layer = 0; layer < 2; ++layer) {
        const float zFront = layer == 0 ? size.z * 0.5f : 0.0f, depth = size.z * 0.5f;
        const float peak = size.y * (layer == 0 ? 0.6f : 1.0f);
        const Paint& paint = layer == 0 ? pal::kHillGreen : pal::kFarHill;
        // The ridge line along x, its highest hill at the peak.
        std::vector<float> ridge;
        for (int c = 0; c <= columns; ++c) {
            const float u = (static_cast<float>(c) / static_cast<float>(columns) - 0.5f) * 2.0f * kPi;
            ridge.push_back(0.55f + 0.25f * std::sin(u * 3.0f + static_cast<float>(layer) * 1.7f) +
                            0.2f * std::sin(u * 7.0f + 0.6f + static_cast<float>(layer)));
        }
        const float highest = *std::max_element(ridge.begin(), ridge.end());
        std::vector<std::uint32_t> previous;
        for (int r = 0; r <= kRows; ++r) {
            const float t = static_cast<float>(r) / static_cast<float>(kRows);
            std::vector<std::uint32_t> row;
            for (int c = 0; c <= columns; ++c) {
                const float x = -size.x * 0.5f + size.x * static_cast<float>(c) / static_cast<float>(columns);
                const float y = peak * ridge[static_cast<std::size_t>(c)] / highest * std::pow(std::sin(kPi * t), 0.8f);
                row.push_back(b.Vertex({x, y, zFront - depth * t}, paint));
            }
            if (!previous.empty())
                for (std::size_t c = 0; c + 1 < row.size(); ++c) {
                    b.Triangle(previous[c], previous[c + 1], row[c + 1]);
                    b.Triangle(previous[c], row[c + 1], row[c]);
                }
            previous = std::move(row);
        }
    }
    return Finish(std::move(m), b);
}

} // namespace

void AddWorldModels(ModelCatalog& catalog) {
    catalog.Add("Tower", Tower);
    catalog.Add("Office", Office);
    catalog.Add("Skyline", Skyline);
    catalog.Add("Tree", Tree);
    catalog.Add("Pine", Pine);
    catalog.Add("Bush", Bush);
    catalog.Add("Rock", Rock);
    catalog.Add("StreetLamp", StreetLamp);
    catalog.Add("Bin", Bin);
    catalog.Add("Hydrant", Hydrant);
    catalog.Add("Crossing", Crossing);
    catalog.Add("Pavement", Pavement);
    catalog.Add("Road", Road);
    catalog.Add("Park", Park);
    catalog.Add("Windmill", Windmill);
    catalog.Add("Pond", Pond);
    catalog.Add("Hill", Hill);
    catalog.Add("CropField", CropField);
    catalog.Add("Haystack", Haystack);
    catalog.Add("Farmhouse", Farmhouse);
    catalog.Add("Forest", Forest);
    catalog.Add("FarHills", FarHills);
    catalog.Add("Meadow", Meadow);
    catalog.Add("DirtPath", DirtPath);
}

} // namespace render
