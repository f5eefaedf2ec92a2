// The things an animal smashes: the bus, the shop, the kiosk, the barn and
// the house, hay bales, benches and fences, and the coin and star that pop
// out of them. Each is a rig the breaking code can take apart: a bus is a
// body on four wheels, a shop a stack of storeys, a house or a barn a set of
// loose pieces, each turning about its own centre.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/Palette.h"
#include "window/core/models/Shapes.h"

namespace render {

namespace {

namespace pal = palette;
using shapes::AboutX;
using shapes::AboutZ;
using shapes::OrientedBox;
using shapes::Panel;
using shapes::Prism;

constexpr float kPi = 3.14159265358979f;

glm::quat About(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }


// A window on a wall facing `normal`: a white frame standing proud, the glass
// on it, a sill below.
void Window(MeshBuilder& b, glm::vec3 onWall, glm::vec3 normal, float width, float height, bool lit) {
    const glm::vec3 n = glm::normalize(normal);
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), n);
    const glm::vec3 extent = glm::abs(right) * width + glm::vec3(0, height, 0);
    const glm::vec3 frame = extent + glm::abs(right) * 0.16f + glm::vec3(0, 0.16f, 0) + glm::abs(n) * 0.06f;
    b.Box(onWall + n * 0.03f, frame, pal::kWindowFrame);
    b.Box(onWall + n * 0.05f, extent + glm::abs(n) * 0.06f, lit ? pal::kGlassLit : pal::kGlass);
}

// Which windows are lit: scattered, the same every time.
bool Lit(int a, int b, int c) {
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^
                       static_cast<unsigned>(c) * 83492791u;
    return (h % 5u) == 0u;
}

// Windows across one wall of a storey, spaced by bays of about 2.7.
void WindowRow(MeshBuilder& b, glm::vec3 wallCentre, glm::vec3 normal, float wallWidth, float storeyHeight, int storey) {
    const int bays = std::max(1, static_cast<int>(std::lround(wallWidth / 2.7f)));
    const float bay = wallWidth / static_cast<float>(bays);
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), glm::normalize(normal));
    const float w = std::min(1.3f, bay * 0.55f), h = std::min(1.5f, storeyHeight * 0.5f);
    for (int k = 0; k < bays; ++k) {
        const float along = (static_cast<float>(k) + 0.5f) * bay - wallWidth * 0.5f;
        Window(b, wallCentre + right * along, normal, w, h, Lit(storey, k, static_cast<int>(normal.x * 3 + normal.z * 7)));
    }
}

// One slope of a tiled roof: overlapping rows of tiles from the eave up to the ridge.
void TiledSlope(MeshBuilder& b, glm::vec3 eave, glm::vec3 ridge, float length, glm::vec3 ridgeAxis, int rows,
                const Paint& tile, const Paint& tileDark) {
    const glm::vec3 up = ridge - eave;
    const float slope = glm::length(up);
    const glm::vec3 down = -up / slope;
    glm::vec3 normal = glm::normalize(glm::cross(ridgeAxis, down));
    if (normal.y < 0.0f) normal = -normal;
    const float row = slope / static_cast<float>(rows);
    for (int k = 0; k < rows; ++k) {
        const glm::vec3 centre = eave - down * (row * (static_cast<float>(k) + 0.5f)) + normal * 0.08f;
        OrientedBox(b, centre, {length, 0.16f, row * 1.08f}, normal, down, (k % 2) ? tileDark : tile);
    }
}

// A piece of a house that flies off on its own: its pivot at its own centre.
void AddPiece(RigModel& model, std::string name, MeshBuilder& mesh, int order) {
    MeshData probe = mesh.Finish();
    const glm::vec3 centre = (probe.boundsMin + probe.boundsMax) * 0.5f;
    MeshBuilder again(name);
    again.Append(probe, glm::mat4(1.0f));
    AddPart(model, std::move(name), PartRole::Piece, -1, centre, again, order);
}

// ---------------------------------------------------------------------------
// The bus: a yellow city bus, doors on its right (-x), a route sign over the windscreen.

RigModel Bus(const ModelRequest&) {
    RigModel m;
    m.name = "Bus";
    m.plan = BodyPlan::Vehicle;
    m.naturalColour = pal::kBusYellow.colour;
    constexpr float kHalfW = 1.25f, kHalfL = 3.5f, kWheelR = 0.5f, kWheelZ = 2.35f;
    MeshBuilder body("body");
    body.Box({0, 1.45f, 0}, {2.5f, 2.1f, 7.0f}, pal::kBusYellow);        // y 0.4 .. 2.5
    body.Box({0, 2.55f, 0}, {2.36f, 0.1f, 6.8f}, pal::kBusRoof);         // roof to 2.6
    body.Box({0, 2.62f, -1.2f}, {1.3f, 0.04f, 1.6f}, pal::kBusRoof);     // air unit
    // Window bands down both sides, a stripe under them.
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 n(s, 0, 0);
        for (int k = 0; k < 5; ++k) {
            const float z = -2.9f + 1.22f * static_cast<float>(k);
            if (s < 0 && k == 4) continue;  // the front door takes that bay on the right
            Panel(body, {s * (kHalfW + 0.01f), 1.95f, z}, n, {0, 1, 0}, 1.06f, 0.78f, pal::kGlass);
        }
        Panel(body, {s * (kHalfW + 0.01f), 1.36f, -0.2f}, n, {0, 1, 0}, 6.5f, 0.16f, pal::kBusStripe);
        // Dark arches over the wheels.
        for (float z : {-kWheelZ, kWheelZ})
            Panel(body, {s * (kHalfW + 0.005f), 0.6f, z}, n, {0, 1, 0}, 1.3f, 0.45f, pal::kBumper);
    }
    // Doors: glass leaves in frames, on the right side, front and middle.
    for (float z : {2.75f, 0.1f}) {
        Panel(body, {-kHalfW - 0.012f, 1.45f, z}, {-1, 0, 0}, {0, 1, 0}, 1.1f, 1.95f, pal::kBumper);
        for (float dz : {-0.26f, 0.26f})
            Panel(body, {-kHalfW - 0.02f, 1.5f, z + dz}, {-1, 0, 0}, {0, 1, 0}, 0.44f, 1.7f, pal::kGlassLit);
    }
    // Front: windscreen, route sign, lights, bumper.
    Panel(body, {0, 1.8f, kHalfL + 0.01f}, {0, 0, 1}, {0, 1, 0}, 2.2f, 1.05f, pal::kGlass);
    body.Box({0, 2.42f, kHalfL + 0.02f}, {1.9f, 0.28f, 0.06f}, pal::kRouteSign);
    Panel(body, {0, 2.42f, kHalfL + 0.055f}, {0, 0, 1}, {0, 1, 0}, 1.5f, 0.16f, pal::kRouteLed);
    for (float x : {-0.85f, 0.85f}) body.Box({x, 0.85f, kHalfL + 0.02f}, {0.4f, 0.22f, 0.06f}, pal::kHeadlight);
    body.Box({0, 0.5f, kHalfL + 0.04f}, {2.5f, 0.22f, 0.12f}, pal::kBumper);
    // Back: window, tail lights, bumper.
    Panel(body, {0, 1.95f, -kHalfL - 0.01f}, {0, 0, -1}, {0, 1, 0}, 2.0f, 0.75f, pal::kGlass);
    for (float x : {-0.95f, 0.95f}) body.Box({x, 0.95f, -kHalfL - 0.02f}, {0.3f, 0.32f, 0.06f}, pal::kTailLight);
    body.Box({0, 0.5f, -kHalfL - 0.04f}, {2.5f, 0.22f, 0.12f}, pal::kBumper);
    const int root = AddPart(m, "body", PartRole::Body, -1, {0, 1.3f, 0}, body);
    // Wheels: tyre and hub about an axle along x.
    const char* names[] = {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
    int k = 0;
    for (float z : {kWheelZ, -kWheelZ})
        for (float x : {1.08f, -1.08f}) {
            MeshBuilder wheel(names[k]);
            const glm::vec3 centre(x, kWheelR, z);
            wheel.Cylinder(centre, kWheelR, kWheelR, 0.34f, 12, pal::kTyre, AboutZ(90));
            wheel.Cylinder(centre + glm::vec3(x > 0 ? 0.16f : -0.16f, 0, 0), 0.26f, 0.26f, 0.06f, 6, pal::kHubcap,
                           AboutZ(90));
            AddPart(m, names[k], PartRole::Wheel, root, centre, wheel);
            ++k;
        }
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// The shop: a shop front on the ground floor, floors of flats above, a flat roof.

const Paint* WallPaintFor(float seed) {
    static const Paint* walls[] = {&pal::kPlasterPeach, &pal::kPlasterBlue, &pal::kPlasterCream, &pal::kPlasterMint,
                                   &pal::kBrickRed, &pal::kPlasterLilac};
    const auto k = static_cast<std::size_t>(std::abs(seed * 7.3f)) % std::size(walls);
    return walls[k];
}

RigModel Shop(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({5.0f, 6.0f, 5.0f});
    RigModel m;
    m.name = request.name;
    m.plan = BodyPlan::Building;
    const Paint& wall = *WallPaintFor(size.x + size.y * 3 + size.z * 5);
    m.naturalColour = wall.colour;
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    const float roofH = std::min(0.6f, size.y * 0.12f);
    const float groundH = std::min(2.8f, (size.y - roofH) * 0.5f);
    const float upper = size.y - roofH - groundH;
    const int floors = std::max(1, static_cast<int>(std::lround(upper / 3.0f)));
    const float floorH = upper / static_cast<float>(floors);
    int order = 0;

    // Ground floor: a big shop window and a glass door under a sign and a striped awning.
    {
        MeshBuilder g("ground");
        g.Box({0, groundH * 0.5f, 0}, {size.x, groundH, size.z}, wall);
        const float front = hz;
        const float winW = size.x * 0.5f, winH = groundH * 0.55f;
        const float winX = -size.x * 0.18f;
        g.Box({winX, 0.35f + winH * 0.5f, front + 0.03f}, {winW + 0.2f, winH + 0.2f, 0.06f}, pal::kWindowFrame);
        g.Box({winX, 0.35f + winH * 0.5f, front + 0.05f}, {winW, winH, 0.06f}, pal::kGlassLit);
        g.Box({winX, 0.25f, front + 0.08f}, {winW + 0.3f, 0.12f, 0.16f}, pal::kWindowFrame);  // sill
        const float doorX = size.x * 0.32f, doorW = std::min(1.0f, size.x * 0.2f), doorH = std::min(2.1f, groundH * 0.8f);
        g.Box({doorX, doorH * 0.5f + 0.04f, front + 0.03f}, {doorW + 0.16f, doorH + 0.08f, 0.06f}, pal::kDoorWood);
        g.Box({doorX, doorH * 0.5f + 0.1f, front + 0.05f}, {doorW * 0.6f, doorH * 0.7f, 0.06f}, pal::kGlass);
        // The sign board, with blocks for letters.
        const float signY = groundH - 0.3f;
        g.Box({0, signY, front + 0.06f}, {size.x * 0.8f, 0.42f, 0.12f}, pal::kSignBlue);
        const int letters = std::max(3, static_cast<int>(size.x * 0.9f));
        for (int k = 0; k < letters; ++k) {
            const float x = (static_cast<float>(k) - static_cast<float>(letters - 1) * 0.5f) * 0.42f;
            g.Box({x, signY, front + 0.13f}, {0.26f, 0.22f, 0.03f}, pal::kSignLetter);
        }
        // Awning: stripes sloping out over the window.
        const int stripes = std::max(4, static_cast<int>(std::lround(size.x * 1.2f)));
        const float stripeW = size.x * 0.86f / static_cast<float>(stripes);
        const glm::vec3 normal = glm::normalize(glm::vec3(0, 1.0f, 0.55f));
        for (int k = 0; k < stripes; ++k) {
            const float x = (static_cast<float>(k) + 0.5f) * stripeW - size.x * 0.43f;
            OrientedBox(g, {x, signY - 0.5f, front + 0.33f}, {stripeW, 0.06f, 0.72f}, normal, {0, -0.55f, 1.0f},
                        (k % 2) ? pal::kAwningWhite : pal::kAwningRed);
        }
        // A window on each side.
        for (float s : {-1.0f, 1.0f})
            Window(g, {s * hx, groundH * 0.55f, -hz * 0.3f}, {s, 0, 0}, 0.9f, std::min(1.2f, groundH * 0.4f), false);
        AddPart(m, "ground", PartRole::Storey, -1, {0, groundH * 0.5f, 0}, g, order++);
    }
    // Floors above: windows all round, a band at each floor.
    for (int f = 0; f < floors; ++f) {
        const float y0 = groundH + floorH * static_cast<float>(f), yc = y0 + floorH * 0.5f;
        MeshBuilder s("floor" + std::to_string(f + 1));
        s.Box({0, yc, 0}, {size.x, floorH, size.z}, wall);
        s.Box({0, y0 + 0.08f, 0}, {size.x + 0.14f, 0.16f, size.z + 0.14f}, pal::kWindowFrame);
        WindowRow(s, {0, yc + 0.1f, hz}, {0, 0, 1}, size.x, floorH, f);
        WindowRow(s, {0, yc + 0.1f, -hz}, {0, 0, -1}, size.x, floorH, f + 11);
        WindowRow(s, {hx, yc + 0.1f, 0}, {1, 0, 0}, size.z, floorH, f + 23);
        WindowRow(s, {-hx, yc + 0.1f, 0}, {-1, 0, 0}, size.z, floorH, f + 37);
        AddPart(m, "floor" + std::to_string(f + 1), PartRole::Storey, -1, {0, yc, 0}, s, order++);
    }
    // The roof: a slab, a parapet, a vent and an air unit.
    {
        const float y0 = size.y - roofH;
        MeshBuilder r("roof");
        r.Box({0, y0 + roofH * 0.3f, 0}, {size.x, roofH * 0.6f, size.z}, pal::kRoofFlat);
        for (float s : {-1.0f, 1.0f}) {
            r.Box({0, y0 + roofH * 0.5f, s * (hz - 0.1f)}, {size.x, roofH, 0.2f}, pal::kConcrete);
            r.Box({s * (hx - 0.1f), y0 + roofH * 0.5f, 0}, {0.2f, roofH, size.z - 0.4f}, pal::kConcrete);
        }
        r.Box({-hx * 0.4f, y0 + roofH * 0.6f + 0.01f, -hz * 0.3f}, {0.9f, roofH * 0.8f, 0.7f}, pal::kHubcap);
        r.Box({hx * 0.4f, y0 + roofH * 0.6f + 0.01f, -hz * 0.4f}, {0.4f, roofH * 0.8f, 0.4f}, pal::kMetalDark);
        AddPart(m, "roof", PartRole::Storey, -1, {0, y0 + roofH * 0.5f, 0}, r, order++);
    }
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// The kiosk: a news and snack stand, a counter under an open hatch, a striped awning.

RigModel Kiosk(const ModelRequest&) {
    RigModel m;
    m.name = "Kiosk";
    m.plan = BodyPlan::Static;
    m.naturalColour = pal::kKioskTeal.colour;
    MeshBuilder b("body");
    b.Box({0, 0.55f, 0}, {1.9f, 1.1f, 1.9f}, pal::kKioskTeal);                   // the counter block
    b.Box({0, 1.13f, 0.15f}, {2.0f, 0.07f, 1.7f}, pal::kWindowFrame);           // the counter top
    b.Box({0, 1.6f, -0.8f}, {1.9f, 1.0f, 0.3f}, pal::kKioskTeal);               // back wall of the hatch
    for (float x : {-0.88f, 0.88f}) b.Box({x, 1.6f, 0.05f}, {0.14f, 1.0f, 1.8f}, pal::kKioskTeal);
    b.Box({0, 1.6f, -0.64f}, {1.6f, 0.8f, 0.04f}, pal::kShopFloor);             // shelves behind
    for (int k = 0; k < 4; ++k) {
        const Paint& p = (k % 3 == 0) ? pal::kMagazineA : (k % 3 == 1) ? pal::kMagazineB : pal::kMagazineC;
        const float x = -0.6f + 0.4f * static_cast<float>(k);
        b.Box({x, 1.75f, -0.6f}, {0.3f, 0.38f, 0.05f}, p);                      // covers on the shelf
        b.Box({x + 0.05f, 1.2f, 0.55f - 0.1f * static_cast<float>(k % 2)}, {0.34f, 0.05f, 0.26f}, p);  // papers
    }
    b.Box({0, 2.18f, 0}, {2.0f, 0.12f, 2.0f}, pal::kWindowFrame);               // roof slab
    // A striped canopy: what a stand looks like from above, where the play
    // camera sees it.
    {
        const glm::vec3 apex(0.0f, 2.62f, 0.0f);
        const float h = 1.0f, eave = 2.24f;
        const glm::vec3 ring[8] = {{-h, eave, -h}, {0, eave, -h}, {h, eave, -h}, {h, eave, 0},
                                   {h, eave, h},   {0, eave, h},  {-h, eave, h}, {-h, eave, 0}};
        for (int k = 0; k < 8; ++k) {
            const Paint& paint = (k % 2) ? pal::kAwningWhite : pal::kAwningRed;
            const std::uint32_t a = b.Vertex(ring[k], paint), c = b.Vertex(ring[(k + 1) % 8], paint), t = b.Vertex(apex, paint);
            b.Triangle(a, c, t);  // both sides: the canopy is seen from above and below
            b.Triangle(a, t, c);
        }
    }
    b.Ball({0, 2.7f, 0}, {0.2f, 0.18f, 0.2f}, 1, pal::kIceCreamPink);  // a scoop for a finial
    // The awning slopes out over the front.
    const glm::vec3 normal = glm::normalize(glm::vec3(0, 1.0f, 0.6f));
    for (int k = 0; k < 5; ++k) {
        const float x = -0.8f + 0.4f * static_cast<float>(k);
        OrientedBox(b, {x, 2.0f, 1.05f}, {0.4f, 0.05f, 0.5f}, normal, {0, -0.6f, 1.0f},
                    (k % 2) ? pal::kAwningWhite : pal::kAwningRed);
    }
    AddPart(m, "body", PartRole::Body, -1, {0, 1.2f, 0}, b);
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// The barn: red boards, white trim, a big cross-braced door under a hay loft, a pitched roof.

RigModel Barn(const ModelRequest&) {
    RigModel m;
    m.name = "Barn";
    m.plan = BodyPlan::House;
    m.naturalColour = pal::kBarnRed.colour;
    constexpr float kW = 6.0f, kL = 7.6f, kEave = 3.2f, kPeak = 4.7f, kT = 0.2f;
    const float hx = kW * 0.5f, hz = kL * 0.5f;
    const std::vector<glm::vec2> gable = {{-hx, 0}, {hx, 0}, {hx, kEave}, {0, kPeak}, {-hx, kEave}};
    int order = 0;
    // Gable ends, the front with its loft door.
    for (float s : {1.0f, -1.0f}) {
        MeshBuilder g(s > 0 ? "front" : "back");
        Prism(g, {0, 0, s * (hz - kT * 0.5f)}, {1, 0, 0}, {0, 1, 0}, gable, kT, pal::kBarnRed);
        for (float x : {-hx + 0.1f, hx - 0.1f}) g.Box({x, kEave * 0.5f, s * hz}, {0.22f, kEave, 0.12f}, pal::kBarnTrim);
        g.Box({0, 0.12f, s * hz}, {kW, 0.24f, 0.1f}, pal::kBarnTrim);
        if (s > 0) {
            g.Box({0, kEave + 0.55f, hz + 0.03f}, {1.0f, 0.8f, 0.06f}, pal::kBarnTrim);
            g.Box({0, kEave + 0.55f, hz + 0.05f}, {0.8f, 0.6f, 0.06f}, pal::kDoorWood);
        } else {
            Window(g, {0, kEave + 0.4f, -hz}, {0, 0, -1}, 0.8f, 0.6f, false);
        }
        AddPiece(m, s > 0 ? "front" : "back", g, order++);
    }
    for (float s : {-1.0f, 1.0f}) {
        MeshBuilder w(s > 0 ? "left" : "right");
        w.Box({s * (hx - kT * 0.5f), kEave * 0.5f, 0}, {kT, kEave, kL - 2 * kT}, pal::kBarnRed);
        w.Box({s * hx, kEave - 0.1f, 0}, {0.1f, 0.2f, kL}, pal::kBarnTrim);
        w.Box({s * hx, 0.12f, 0}, {0.1f, 0.24f, kL}, pal::kBarnTrim);
        for (float z : {-hz * 0.5f, hz * 0.5f}) Window(w, {s * hx, 1.9f, z}, {s, 0, 0}, 0.7f, 0.6f, false);
        AddPiece(m, s > 0 ? "left" : "right", w, order++);
    }
    // Roof halves, overhanging the walls all round; ridge along z.
    for (float s : {-1.0f, 1.0f}) {
        MeshBuilder r(s > 0 ? "roof_left" : "roof_right");
        const glm::vec3 eave(s * (hx + 0.12f), kEave - 0.13f, 0), ridge(0, kPeak + 0.05f, 0);
        TiledSlope(r, eave, ridge, kL + 0.4f, {0, 0, 1}, 4, pal::kRoofSlate, pal::kMetalDark);
        AddPiece(m, s > 0 ? "roof_left" : "roof_right", r, order++);
    }
    // The big door: two leaves with white frames and cross braces.
    {
        MeshBuilder d("door");
        const float dw = 2.6f, dh = 2.6f, z = hz + 0.06f;
        d.Box({0, dh * 0.5f + 0.06f, z}, {dw + 0.24f, dh + 0.12f, 0.08f}, pal::kBarnTrim);
        for (float x : {-dw * 0.25f, dw * 0.25f}) {
            d.Box({x, dh * 0.5f, z + 0.03f}, {dw * 0.5f - 0.12f, dh - 0.12f, 0.08f}, pal::kBarnRed);
            const float diag = std::atan2(dh - 0.3f, dw * 0.5f - 0.3f) * 180.0f / kPi;
            for (float a : {diag, -diag})
                d.Box({x, dh * 0.5f, z + 0.08f}, {std::hypot(dh - 0.3f, dw * 0.5f - 0.3f), 0.12f, 0.04f},
                      pal::kBarnTrim, About(a, {0, 0, 1}));
        }
        AddPiece(m, "door", d, order++);
    }
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// The house: cream walls, a tiled pitched roof, a door, windows up and down, a chimney.

RigModel House(const ModelRequest&) {
    RigModel m;
    m.name = "House";
    m.plan = BodyPlan::House;
    m.naturalColour = pal::kPlasterCream.colour;
    constexpr float kS = 4.0f, kWall = 4.0f, kPeak = 5.9f, kT = 0.2f;
    const float h = kS * 0.5f;
    int order = 0;
    for (float s : {1.0f, -1.0f}) {
        MeshBuilder w(s > 0 ? "front" : "back");
        w.Box({0, kWall * 0.5f, s * (h - kT * 0.5f)}, {kS, kWall, kT}, pal::kPlasterCream);
        const glm::vec3 n(0, 0, s);
        if (s > 0) {
            for (float x : {-1.15f, 1.15f}) Window(w, {x, 1.25f, h}, n, 0.8f, 0.9f, x > 0);
        } else {
            Window(w, {0, 1.25f, -h}, n, 1.3f, 0.9f, false);
        }
        for (float x : {-1.0f, 1.0f}) Window(w, {x, 3.0f, s * h}, n, 0.8f, 0.8f, s > 0 && x < 0);
        w.Box({0, 0.1f, s * h}, {kS + 0.04f, 0.2f, 0.08f}, pal::kConcrete);  // plinth
        AddPiece(m, s > 0 ? "front" : "back", w, order++);
    }
    // Gable walls at the sides; the ridge runs along x.
    const std::vector<glm::vec2> gable = {{-h + kT, 0}, {h - kT, 0}, {h - kT, kWall}, {0, kPeak - 0.1f}, {-h + kT, kWall}};
    for (float s : {-1.0f, 1.0f}) {
        MeshBuilder g(s > 0 ? "left" : "right");
        Prism(g, {s * (h - kT * 0.5f), 0, 0}, {0, 0, 1}, {0, 1, 0}, gable, kT, pal::kPlasterCream);
        Window(g, {s * h, 1.3f, 0}, {s, 0, 0}, 0.8f, 0.9f, false);
        Window(g, {s * h, 4.5f, 0}, {s, 0, 0}, 0.5f, 0.5f, s > 0);
        AddPiece(m, s > 0 ? "left" : "right", g, order++);
    }
    for (float s : {1.0f, -1.0f}) {
        MeshBuilder r(s > 0 ? "roof_front" : "roof_back");
        TiledSlope(r, {0, kWall - 0.16f, s * (h + 0.2f)}, {0, kPeak, 0}, kS + 0.4f, {1, 0, 0}, 4, pal::kRoofTile,
                   pal::kRoofTileDark);
        AddPiece(m, s > 0 ? "roof_front" : "roof_back", r, order++);
    }
    {
        MeshBuilder d("door");
        d.Box({0, 1.075f, h + 0.03f}, {1.05f, 2.15f, 0.06f}, pal::kWindowFrame);
        d.Box({0, 1.0f, h + 0.06f}, {0.85f, 2.0f, 0.06f}, pal::kDoorWood);
        d.Box({0.28f, 1.0f, h + 0.1f}, {0.08f, 0.08f, 0.04f}, pal::kCrownGold);  // the handle
        d.Box({0, 0.04f, h + 0.15f}, {1.2f, 0.08f, 0.3f}, pal::kConcrete);       // the step
        AddPiece(m, "door", d, order++);
    }
    {
        MeshBuilder c("chimney");
        c.Box({1.2f, 5.3f, -0.8f}, {0.5f, 1.6f, 0.5f}, pal::kBrickRed);
        c.Box({1.2f, 6.1f, -0.8f}, {0.6f, 0.12f, 0.6f}, pal::kConcrete);
        AddPiece(m, "chimney", c, order++);
    }
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// Small props.

RigModel HayBale(const ModelRequest&) {
    RigModel m;
    m.name = "HayBale";
    m.naturalColour = pal::kHay.colour;
    MeshBuilder b("body");
    b.Cylinder({0, 0.6f, 0}, 0.78f, 0.78f, 1.2f, 12, pal::kHay);
    b.Cylinder({0, 1.2f, 0}, 0.55f, 0.5f, 0.02f, 12, pal::kHayDark);   // the rolled top
    b.Cylinder({0, 1.215f, 0}, 0.3f, 0.26f, 0.02f, 8, pal::kHay);
    for (float y : {0.35f, 0.85f}) b.Cylinder({0, y, 0}, 0.8f, 0.8f, 0.07f, 12, pal::kHayDark);  // twine
    AddPart(m, "body", PartRole::Body, -1, {0, 0.6f, 0}, b);
    FinishRig(m);
    return m;
}

RigModel Bench(const ModelRequest&) {
    RigModel m;
    m.name = "Bench";
    m.naturalColour = pal::kBenchWood.colour;
    MeshBuilder b("body");
    for (float x : {-0.8f, 0.8f}) {
        b.Box({x, 0.24f, 0.05f}, {0.08f, 0.48f, 0.55f}, pal::kMetalDark);     // legs
        b.Box({x, 0.72f, -0.33f}, {0.08f, 0.56f, 0.08f}, pal::kMetalDark);    // back posts
        b.Box({x, 0.6f, 0.05f}, {0.08f, 0.06f, 0.6f}, pal::kMetalDark);       // arm rests
    }
    for (int k = 0; k < 3; ++k)  // seat slats
        b.Box({0, 0.5f, -0.18f + 0.2f * static_cast<float>(k)}, {2.0f, 0.06f, 0.16f}, pal::kBenchWood);
    for (int k = 0; k < 2; ++k)  // back slats
        b.Box({0, 0.72f + 0.2f * static_cast<float>(k), -0.36f}, {2.0f, 0.14f, 0.05f}, pal::kBenchWood);
    AddPart(m, "body", PartRole::Body, -1, {0, 0.5f, 0}, b);
    FinishRig(m);
    return m;
}

// A stretch of fence along x: posts about every two units, two rails.
RigModel Fence(const ModelRequest& request) {
    const glm::vec3 size = request.SizeOr({6.0f, 1.2f, 0.3f});
    RigModel m;
    m.name = request.name;
    m.plan = BodyPlan::House;  // falls apart in stretches
    m.naturalColour = pal::kFenceWood.colour;
    const int bays = std::max(1, static_cast<int>(std::lround(size.x / 2.0f)));
    const float bay = size.x / static_cast<float>(bays);
    const float post = std::min(0.16f, size.z), half = size.x * 0.5f;
    // Pieces of a few bays each, so a long fence breaks in stretches.
    const int perPiece = 3;
    int order = 0;
    for (int first = 0; first < bays; first += perPiece) {
        const int last = std::min(bays, first + perPiece);
        MeshBuilder b("stretch" + std::to_string(order));
        for (int k = first; k <= last; ++k) {
            if (k == last && last != bays) break;  // the next stretch starts with this post
            const float x = std::clamp(-half + bay * static_cast<float>(k), -half + post * 0.5f, half - post * 0.5f);
            b.Box({x, size.y * 0.5f, 0}, {post, size.y, post}, pal::kFenceWood);
        }
        const float x0 = -half + bay * static_cast<float>(first), x1 = -half + bay * static_cast<float>(last);
        for (float y : {0.45f, 0.82f})
            b.Box({(x0 + x1) * 0.5f, size.y * y, std::min(0.06f, size.z * 0.3f)},
                  {x1 - x0, size.y * 0.12f, std::max(0.04f, size.z * 0.25f)}, pal::kBenchWood);
        AddPiece(m, "stretch" + std::to_string(order), b, order);
        ++order;
    }
    FinishRig(m);
    return m;
}

// The coin: a gold disc standing up, a raised rim and a mark on each face.
RigModel Coin(const ModelRequest&) {
    RigModel m;
    m.name = "Coin";
    m.naturalColour = pal::kGold.colour;
    MeshBuilder b("body");
    b.Cylinder({0, 0.5f, 0}, 0.5f, 0.5f, 0.1f, 14, pal::kGoldDark, AboutX(90));
    b.Cylinder({0, 0.5f, 0}, 0.38f, 0.38f, 0.14f, 14, pal::kGold, AboutX(90));
    b.Box({0, 0.5f, 0}, {0.12f, 0.4f, 0.17f}, pal::kGoldDark);
    AddPart(m, "body", PartRole::Body, -1, {0, 0.5f, 0}, b);
    FinishRig(m);
    return m;
}

// The star: five points, puffed out front and back.
RigModel Star(const ModelRequest&) {
    RigModel m;
    m.name = "Star";
    m.naturalColour = pal::kStarYellow.colour;
    MeshBuilder b("body");
    const glm::vec3 centre(0, 0.405f, 0);  // the two lower points touch the ground
    const std::uint32_t front = b.Vertex(centre + glm::vec3(0, 0, 0.16f), pal::kStarYellow);
    const std::uint32_t back = b.Vertex(centre - glm::vec3(0, 0, 0.16f), pal::kStarYellow);
    std::array<std::uint32_t, 10> ring{};
    for (int k = 0; k < 10; ++k) {
        const float a = kPi * 0.5f + kPi * static_cast<float>(k) / 5.0f;
        const float r = (k % 2) ? 0.21f : 0.5f;
        ring[static_cast<std::size_t>(k)] =
            b.Vertex(centre + glm::vec3(std::cos(a) * r, std::sin(a) * r, 0), (k % 2) ? pal::kGold : pal::kStarYellow);
    }
    for (std::size_t k = 0; k < 10; ++k) {
        const std::size_t j = (k + 1) % 10;
        b.Triangle(front, ring[k], ring[j]);
        b.Triangle(back, ring[j], ring[k]);
    }
    AddPart(m, "body", PartRole::Body, -1, centre, b);
    FinishRig(m);
    return m;
}

} // namespace

void AddPropModels(ModelCatalog& catalog) {
    catalog.Add("Bus", Bus);
    catalog.Add("Shop", Shop);
    catalog.Add("Kiosk", Kiosk);
    catalog.Add("Barn", Barn);
    catalog.Add("House", House);
    catalog.Add("HayBale", HayBale);
    catalog.Add("Bench", Bench);
    catalog.Add("Fence", Fence);
    catalog.Add("Coin", Coin);
    catalog.Add("Star", Star);
}

} // namespace render
