/*
 * Builds triangle meshes in code and hands them out by index. MeshBuilder gathers solids into one
 * mesh, and Finish measures it and gives it away; MakePrimitive and MakeModel are recipes on top
 * of it. MeshLibrary::Find looks in its caches, then asks FindModel for a catalog model, and last
 * falls back to a recipe chosen from words in the name. The caches and the drawn parts store
 * indices into m_meshes, so meshes may be added at the end but not removed or reordered.
 */
#include "window/core/MeshLibrary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Log.h"
#include "window/core/models/ModelCatalog.h"

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because a value above 1
// would not fit in a byte.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Paints: a body part tinted by the Look (grey is its shade), or a detail of its own colour.
Paint Body(float shade = 1.0f) { return {glm::vec3(shade), 1.0f}; }
Paint Own(float r, float g, float b) { return {glm::vec3(r, g, b), 0.0f}; }

const Paint kEyeWhite = Own(0.95f, 0.95f, 0.92f);
const Paint kEyeDark = Own(0.05f, 0.05f, 0.06f);
const Paint kGlass = Own(0.16f, 0.24f, 0.34f);
const Paint kTyre = Own(0.07f, 0.07f, 0.08f);
const Paint kBark = Own(0.38f, 0.25f, 0.14f);
const Paint kSkin = Own(0.93f, 0.74f, 0.58f);

// Positive degrees turn +y towards +z, so AboutX(25) leans an upright part forward, and negative
// ones lean it back.
glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
// Positive degrees turn +x towards +y; 90 lays an upright cylinder along the x axis.
glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

} // namespace

// ---------------------------------------------------------------------------
// Builder. Triangles wind counter-clockwise seen from outside, by the right-hand rule.

std::uint32_t MeshBuilder::Vertex(glm::vec3 p, const Paint& paint) {
    // Nothing is merged: the same point added twice gives two vertices. The index returned stays
    // valid until Finish, since the builder only appends.
    MeshVertex v;
    v.position = p;
    v.rgbTint[0] = Byte(paint.colour.r);
    v.rgbTint[1] = Byte(paint.colour.g);
    v.rgbTint[2] = Byte(paint.colour.b);
    v.rgbTint[3] = Byte(paint.tint);
    m_mesh.vertices.push_back(v);
    return static_cast<std::uint32_t>(m_mesh.vertices.size() - 1);
}

// The rotation turns the box about its own centre, not about the model's origin.
void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size, Paint paint, glm::quat rotation) {
    const glm::vec3 h = size * 0.5f;
    std::array<std::uint32_t, 8> v{};
    for (int k = 0; k < 8; ++k) {
        // The bits of k choose the corner's side: 1 for +x, 2 for +y, 4 for +z. Corner 5 is thus
        // (+x, -y, +z). The face table below relies on this numbering, so the two must change
        // together.
        const glm::vec3 corner((k & 1) ? h.x : -h.x, (k & 2) ? h.y : -h.y, (k & 4) ? h.z : -h.z);
        v[static_cast<std::size_t>(k)] = Vertex(centre + rotation * corner, paint);
    }
    // Faces as quads (a, b, c, d) counter-clockwise from outside.
    const int faces[6][4] = {
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& f : faces) {
        // Both halves share the diagonal from a to c and keep the quad's order round it, so they
        // face the same way.
        Triangle(v[static_cast<std::size_t>(f[0])], v[static_cast<std::size_t>(f[1])], v[static_cast<std::size_t>(f[2])]);
        Triangle(v[static_cast<std::size_t>(f[0])], v[static_cast<std::size_t>(f[2])], v[static_cast<std::size_t>(f[3])]);
    }
}

// The axis runs along y before the rotation, and `centre` is the middle of the height, so a part
// standing on the ground needs its centre at half its height. Fewer than three segments are raised
// to three, the least that encloses a volume.
void MeshBuilder::Cylinder(glm::vec3 centre, float radiusBottom, float radiusTop, float height, int segments, Paint paint,
                           glm::quat rotation) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    std::vector<std::uint32_t> bottom, top;
    for (int k = 0; k < segments; ++k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
        // The ring starts at +z and goes towards +x: four segments would put its points at +z, +x,
        // -z and -x.
        const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        bottom.push_back(Vertex(centre + rotation * (dir * radiusBottom + glm::vec3(0, -h, 0)), paint));
        top.push_back(Vertex(centre + rotation * (dir * radiusTop + glm::vec3(0, h, 0)), paint));
    }
    const std::uint32_t bottomCentre = Vertex(centre + rotation * glm::vec3(0, -h, 0), paint);
    const std::uint32_t topCentre = Vertex(centre + rotation * glm::vec3(0, h, 0), paint);
    for (int k = 0; k < segments; ++k) {
        const auto a = static_cast<std::size_t>(k);
        // The remainder closes the ring: with 16 segments, point 15 joins up with point 0.
        const auto b = static_cast<std::size_t>((k + 1) % segments);
        // Going round by increasing angle turns from +z towards +x: clockwise seen from above.
        if (radiusTop > 0.0f) Triangle(bottom[a], top[b], top[a]);
        // A zero radius shrinks its ring to a point, so the triangles that would have no area are
        // left out. With 16 segments a full cylinder has 64 triangles, and a cone with its tip on
        // top has 32: one side triangle and one base triangle per segment.
        if (radiusBottom > 0.0f) Triangle(bottom[a], bottom[b], top[b]);
        if (radiusTop > 0.0f) Triangle(topCentre, top[a], top[b]);
        if (radiusBottom > 0.0f) Triangle(bottomCentre, bottom[b], bottom[a]);
    }
}

// `radii` are half sizes along x, y and z, so unequal ones give an egg or a flattened ball.
void MeshBuilder::Ball(glm::vec3 centre, glm::vec3 radii, int detail, Paint paint, glm::quat rotation) {
    // An octahedron, each face split into four `detail` times, pushed onto the sphere.
    std::vector<std::array<glm::vec3, 3>> faces;
    const glm::vec3 px(1, 0, 0), nx(-1, 0, 0), py(0, 1, 0), ny(0, -1, 0), pz(0, 0, 1), nz(0, 0, -1);
    faces = {{py, pz, px}, {py, px, nz}, {py, nz, nx}, {py, nx, pz}, {ny, px, pz}, {ny, nz, px}, {ny, nx, nz}, {ny, pz, nx}};
    // Each round multiplies the faces by four: detail 0 keeps 8, 1 gives 32, 2 gives 128 and 3
    // gives 512. The clamp keeps a larger value from growing the mesh further.
    for (int d = 0; d < std::clamp(detail, 0, 3); ++d) {
        std::vector<std::array<glm::vec3, 3>> next;
        for (const auto& f : faces) {
            // The sum of two unit corners points at the middle of their edge, and normalizing it
            // puts that middle on the unit sphere. The four new faces list their corners in the
            // parent's order, which keeps them facing outwards.
            const glm::vec3 ab = glm::normalize(f[0] + f[1]);
            const glm::vec3 bc = glm::normalize(f[1] + f[2]);
            const glm::vec3 ca = glm::normalize(f[2] + f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({ab, f[1], bc});
            next.push_back({ca, bc, f[2]});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    for (const auto& f : faces) {
        // Stretching comes before turning, so the long axis of an egg turns with the rotation.
        // Neighbouring faces do not share vertices: detail 1 makes 96 vertices for its 32
        // triangles.
        const std::uint32_t a = Vertex(centre + rotation * (f[0] * radii), paint);
        const std::uint32_t b = Vertex(centre + rotation * (f[1] * radii), paint);
        const std::uint32_t c = Vertex(centre + rotation * (f[2] * radii), paint);
        Triangle(a, b, c);
    }
}

// `base` is the middle of the underside, size.x runs along the ridge and size.y is the depth along
// z. `ridge` is the share of the width the top edge keeps: 1 gives upright gable ends, 0 a
// pyramid. At 0 the two ridge points coincide, and the second triangle of each slope has no area.
void MeshBuilder::Roof(glm::vec3 base, glm::vec2 size, float height, float ridge, Paint paint) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f, rx = hx * std::clamp(ridge, 0.0f, 1.0f);
    const std::uint32_t b0 = Vertex(base + glm::vec3(-hx, 0, -hz), paint);
    const std::uint32_t b1 = Vertex(base + glm::vec3(hx, 0, -hz), paint);
    const std::uint32_t b2 = Vertex(base + glm::vec3(hx, 0, hz), paint);
    const std::uint32_t b3 = Vertex(base + glm::vec3(-hx, 0, hz), paint);
    const std::uint32_t r0 = Vertex(base + glm::vec3(-rx, height, 0), paint);
    const std::uint32_t r1 = Vertex(base + glm::vec3(rx, height, 0), paint);
    Triangle(b3, b2, r1);  // front slope
    Triangle(b3, r1, r0);
    Triangle(b1, b0, r0);  // back slope
    Triangle(b1, r0, r1);
    Triangle(b2, b1, r1);  // right end
    Triangle(b0, b3, r0);  // left end
    Triangle(b0, b1, b2);  // underside
    Triangle(b0, b2, b3);
}

// Lies flat in x and z with no thickness. Its triangles wind to face up only, so seen from below
// they run clockwise.
void MeshBuilder::Quad(glm::vec3 centre, glm::vec2 size, Paint paint) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    const std::uint32_t a = Vertex(centre + glm::vec3(-hx, 0, -hz), paint);
    const std::uint32_t b = Vertex(centre + glm::vec3(hx, 0, -hz), paint);
    const std::uint32_t c = Vertex(centre + glm::vec3(hx, 0, hz), paint);
    const std::uint32_t d = Vertex(centre + glm::vec3(-hx, 0, hz), paint);
    Triangle(a, d, c);
    Triangle(a, c, b);
}

void MeshBuilder::Append(const MeshData& other, const glm::mat4& transform) {
    // Taken before any vertex is added: with 100 vertices already here, the other mesh's index 3
    // must become 103. Taken after the loop, it would point past the copied vertices.
    const auto base = static_cast<std::uint32_t>(m_mesh.vertices.size());
    for (MeshVertex v : other.vertices) {
        // Only the position changes; the paint is copied as it is. A transform that mirrors would
        // turn the triangles inside out, as their order is kept.
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        m_mesh.vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) m_mesh.indices.push_back(base + i);
}

// Gives the mesh away by moving it out, so a builder is finished once, after its last shape. The
// returned mesh carries bounds that enclose its vertices.
MeshData MeshBuilder::Finish() {
    // The limits start the wrong way round so that the first vertex replaces both. A mesh with no
    // vertices would keep those huge values, hence the zero box below.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& v : m_mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    if (m_mesh.vertices.empty()) lo = hi = glm::vec3(0.0f);
    m_mesh.boundsMin = lo;
    m_mesh.boundsMax = hi;
    return std::move(m_mesh);
}

// ---------------------------------------------------------------------------
// Primitives

MeshData MakePrimitive(engine::Shape shape) {
    // The shapes are centred on the origin and one unit across, the plane being flat at y = 0, so
    // a scale applied to them reads directly as a size.
    switch (shape) {
    case engine::Shape::Sphere: {
        MeshBuilder b("Sphere");
        b.Ball(glm::vec3(0), glm::vec3(0.5f), 2);
        return b.Finish();
    }
    case engine::Shape::Capsule: {
        // A pill in the unit box: a round middle and two half-ball ends.
        MeshBuilder b("Capsule");
        // The middle spans y from -0.25 to 0.25, and the balls centred on its ends add 0.25 each,
        // reaching exactly -0.5 and 0.5. Half of each ball lies hidden inside the middle.
        b.Cylinder(glm::vec3(0), 0.5f, 0.5f, 0.5f, 16);
        b.Ball(glm::vec3(0, 0.25f, 0), glm::vec3(0.5f, 0.25f, 0.5f), 2);
        b.Ball(glm::vec3(0, -0.25f, 0), glm::vec3(0.5f, 0.25f, 0.5f), 2);
        return b.Finish();
    }
    case engine::Shape::Cylinder: {
        MeshBuilder b("Cylinder");
        b.Cylinder(glm::vec3(0), 0.5f, 0.5f, 1.0f, 16);
        return b.Finish();
    }
    case engine::Shape::Cone: {
        MeshBuilder b("Cone");
        b.Cylinder(glm::vec3(0), 0.5f, 0.0f, 1.0f, 16);
        return b.Finish();
    }
    case engine::Shape::Plane: {
        MeshBuilder b("Plane");
        b.Quad(glm::vec3(0), glm::vec2(1.0f));
        return b.Finish();
    }
    // Both leave the switch for the box below, so every shape value yields a mesh. Find looks
    // Shape::Mesh up by name and does not pass it here.
    case engine::Shape::Cube:
    case engine::Shape::Mesh:
        break;
    }
    MeshBuilder b("Cube");
    b.Box(glm::vec3(0), glm::vec3(1));
    return b.Finish();
}

// ---------------------------------------------------------------------------
// Named models

Model ModelForName(std::string_view name) {
    // Words match anywhere in the lower-case name and the first matching line wins, so the order
    // of the tests is part of the result. "Farmer1" contains both "farmer" and "farm"; it becomes
    // a Human because that line comes before the one for House. A new short word can take names
    // away from all the lines after it.
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* w) { return n.find(w) != std::string::npos; });
    };
    // Longer and more particular words first: "busstop" is not a bus, "household" is a house.
    if (has({"dino", "rex", "raptor", "dragon"})) return Model::Dino;
    if (has({"gorilla", "ape", "monkey", "kong"})) return Model::Gorilla;
    if (has({"tiger", "lion", "panther", "leopard"})) return Model::Tiger;
    if (has({"bear"})) return Model::Bear;
    if (has({"sheep", "lamb"})) return Model::Sheep;
    if (has({"rabbit", "bunny", "hare"})) return Model::Rabbit;
    if (has({"cow", "bull", "cattle", "ox"})) return Model::Cow;
    if (has({"human", "person", "people", "citizen", "villager", "farmer", "police", "catcher", "hunter", "man",
             "woman", "male", "boy", "girl"}))
        return Model::Human;
    if (has({"bus"})) return Model::Bus;
    if (has({"car", "taxi", "truck", "van", "vehicle"})) return Model::Car;
    if (has({"building", "tower", "skyscraper", "office", "apartment", "shop", "store", "block"})) return Model::Building;
    if (has({"house", "hut", "barn", "cottage", "home", "farm"})) return Model::House;
    if (has({"pine", "fir", "spruce"})) return Model::Pine;
    if (has({"bush", "shrub", "hedge"})) return Model::Bush;
    if (has({"tree", "oak", "palm"})) return Model::Tree;
    if (has({"rock", "stone", "boulder"})) return Model::Rock;
    if (has({"fence", "rail"})) return Model::Fence;
    if (has({"lamp", "light", "pole", "post"})) return Model::Lamp;
    if (has({"road", "street", "path", "asphalt"})) return Model::Road;
    if (has({"ground", "grass", "terrain", "floor", "field", "land", "water"})) return Model::Ground;
    if (has({"coin", "gold"})) return Model::Coin;
    return Model::Unknown;
}

namespace {

// `x` is half the distance between the eyes, and they look towards +z. The dark box is pushed
// forward so that its front lies 0.725 of `size` from the eye's centre, against 0.5 for the white
// one; otherwise it would be buried inside the white.
void Eyes(MeshBuilder& b, float x, float y, float z, float size) {
    for (float s : {-1.0f, 1.0f}) {
        b.Box({s * x, y, z}, glm::vec3(size), kEyeWhite);
        b.Box({s * x, y, z + size * 0.45f}, glm::vec3(size * 0.55f), kEyeDark);
    }
}

// `x` and `z` are half the spacing between wheels. The quarter turn lays each axle along x, and
// passing the radius as `y`, as the callers do, rests the wheels on the ground.
void Wheels(MeshBuilder& b, float x, float y, float z, float radius, float width) {
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.Cylinder({sx * x, y, sz * z}, radius, radius, width, 10, kTyre, AboutZ(90));
}

// The centre sits at half the height, which puts the feet at y = 0. The legs are slightly thicker
// at the foot than at the body.
void QuadrupedLegs(MeshBuilder& b, float x, float z, float radius, float height, Paint paint) {
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.Cylinder({sx * x, height * 0.5f, sz * z}, radius, radius * 0.85f, height, 6, paint);
}

} // namespace

// There is no default case, so a compiler can warn when a new Model has no colour here; Unknown
// gets white.
glm::vec3 NaturalColour(Model model) {
    switch (model) {
    case Model::Dino: return {0.36f, 0.62f, 0.3f};
    case Model::Bear: return {0.45f, 0.3f, 0.2f};
    case Model::Gorilla: return {0.25f, 0.24f, 0.26f};
    case Model::Tiger: return {0.93f, 0.52f, 0.16f};
    case Model::Human: return {0.85f, 0.3f, 0.28f};
    case Model::Cow: return {0.95f, 0.94f, 0.9f};
    case Model::Sheep: return {0.96f, 0.95f, 0.92f};
    case Model::Rabbit: return {0.8f, 0.72f, 0.64f};
    case Model::Bus: return {0.96f, 0.76f, 0.12f};
    case Model::Car: return {0.2f, 0.45f, 0.85f};
    case Model::Building: return {0.72f, 0.7f, 0.68f};
    case Model::House: return {0.94f, 0.88f, 0.74f};
    case Model::Tree: return {0.3f, 0.62f, 0.25f};
    case Model::Pine: return {0.2f, 0.48f, 0.3f};
    case Model::Bush: return {0.32f, 0.58f, 0.26f};
    case Model::Rock: return {0.55f, 0.54f, 0.52f};
    case Model::Fence: return {0.62f, 0.46f, 0.3f};
    case Model::Lamp: return {0.3f, 0.32f, 0.35f};
    case Model::Road: return {0.27f, 0.28f, 0.3f};
    case Model::Ground: return {0.42f, 0.66f, 0.32f};
    case Model::Coin: return {1.0f, 0.8f, 0.2f};
    case Model::Unknown: break;
    }
    return glm::vec3(1.0f);
}

// The recipes stand on y = 0, give or take a little, and those with a front face +z. Pieces simply
// overlap and are not joined. Loops over s, sx or sz, which take -1 and 1, place mirrored copies,
// so a part's x offset is half the distance between the pair. Pieces painted with Body take the
// tint, while those with Own keep their colour.
MeshData MakeModel(Model model, const std::string& name) {
    MeshBuilder b(name);
    switch (model) {
    case Model::Dino:
        b.Ball({0, 0.55f, 0}, {0.22f, 0.23f, 0.36f}, 1, Body(), AboutX(-12));
        // Turning -100 degrees about x points the cylinder's thin top backwards and slightly down,
        // so the tail tapers away from the body.
        b.Cylinder({0, 0.5f, -0.55f}, 0.16f, 0.03f, 0.62f, 7, Body(0.9f), AboutX(-100));
        b.Box({0, 0.74f, 0.26f}, {0.16f, 0.22f, 0.16f}, Body(), AboutX(25));   // neck
        b.Box({0, 0.88f, 0.38f}, {0.22f, 0.19f, 0.34f}, Body());               // head
        b.Box({0, 0.77f, 0.40f}, {0.18f, 0.06f, 0.28f}, Body(0.75f));          // jaw
        b.Box({0, 0.80f, 0.54f}, {0.17f, 0.03f, 0.04f}, kEyeWhite);            // teeth
        Eyes(b, 0.1f, 0.93f, 0.42f, 0.045f);
        for (float s : {-1.0f, 1.0f}) {
            b.Box({s * 0.14f, 0.3f, -0.02f}, {0.12f, 0.36f, 0.17f}, Body(0.85f));  // thigh and shin
            b.Box({s * 0.14f, 0.03f, 0.06f}, {0.13f, 0.06f, 0.22f}, Body(0.7f));   // foot
            b.Box({s * 0.15f, 0.56f, 0.27f}, {0.04f, 0.04f, 0.14f}, Body(0.85f), AboutX(30));  // arm
        }
        // Each plate sits 0.03 lower and 0.16 further back than the last, going from (y 0.78, z
        // 0.05) to (y 0.69, z -0.43).
        for (int k = 0; k < 4; ++k)
            b.Box({0, 0.78f - 0.03f * static_cast<float>(k), 0.05f - 0.16f * static_cast<float>(k)}, {0.03f, 0.08f, 0.07f},
                  Body(0.6f));  // back plates
        break;
    case Model::Bear:
        b.Ball({0, 0.56f, 0}, {0.3f, 0.3f, 0.45f}, 1, Body());
        b.Ball({0, 0.72f, 0.5f}, {0.2f, 0.18f, 0.19f}, 1, Body());
        b.Box({0, 0.66f, 0.67f}, {0.12f, 0.1f, 0.12f}, Body(0.7f));
        b.Box({0, 0.69f, 0.735f}, {0.05f, 0.04f, 0.02f}, kEyeDark);
        for (float s : {-1.0f, 1.0f}) b.Ball({s * 0.13f, 0.88f, 0.47f}, glm::vec3(0.06f), 0, Body(0.8f));
        Eyes(b, 0.08f, 0.77f, 0.64f, 0.035f);
        QuadrupedLegs(b, 0.18f, 0.28f, 0.1f, 0.36f, Body(0.85f));
        break;
    case Model::Gorilla:
        b.Ball({0, 0.6f, 0}, {0.28f, 0.3f, 0.2f}, 1, Body());
        b.Ball({0, 0.9f, 0.07f}, glm::vec3(0.13f), 1, Body());
        b.Box({0, 0.88f, 0.18f}, {0.15f, 0.13f, 0.04f}, Own(0.35f, 0.3f, 0.28f));  // face
        Eyes(b, 0.04f, 0.91f, 0.2f, 0.03f);
        for (float s : {-1.0f, 1.0f}) {
            // Multiplying the angle by s mirrors the lean: both arms tilt inwards at the shoulder,
            // where they are thicker, and outwards at the fist.
            b.Cylinder({s * 0.32f, 0.42f, 0.08f}, 0.06f, 0.09f, 0.7f, 6, Body(0.9f), AboutZ(s * 8.0f));  // long arms
            b.Box({s * 0.34f, 0.05f, 0.1f}, {0.12f, 0.1f, 0.14f}, Body(0.8f));                             // fists
            b.Cylinder({s * 0.13f, 0.16f, -0.04f}, 0.08f, 0.09f, 0.32f, 6, Body(0.85f));                    // legs
        }
        break;
    case Model::Tiger:
        b.Ball({0, 0.5f, 0}, {0.17f, 0.18f, 0.45f}, 1, Body());
        b.Ball({0, 0.64f, 0.5f}, {0.15f, 0.14f, 0.15f}, 1, Body());
        b.Box({0, 0.58f, 0.62f}, {0.12f, 0.08f, 0.1f}, Own(0.95f, 0.92f, 0.85f));  // muzzle
        for (float s : {-1.0f, 1.0f}) b.Cylinder({s * 0.09f, 0.8f, 0.47f}, 0.045f, 0.0f, 0.08f, 4, Body(0.8f));
        Eyes(b, 0.06f, 0.68f, 0.62f, 0.03f);
        // Five dark bands across the back, with centres from z = -0.30 to 0.26 in steps of 0.14.
        for (int k = 0; k < 5; ++k)
            b.Box({0, 0.64f, -0.3f + 0.14f * static_cast<float>(k)}, {0.3f, 0.05f, 0.035f}, Own(0.1f, 0.08f, 0.07f));
        QuadrupedLegs(b, 0.11f, 0.3f, 0.055f, 0.4f, Body(0.9f));
        b.Cylinder({0, 0.56f, -0.62f}, 0.04f, 0.03f, 0.4f, 5, Body(0.9f), AboutX(-60));  // tail
        break;
    case Model::Human:
        for (float s : {-1.0f, 1.0f}) {
            b.Box({s * 0.07f, 0.22f, 0}, {0.1f, 0.44f, 0.11f}, Own(0.2f, 0.25f, 0.42f));  // legs
            b.Box({s * 0.18f, 0.6f, 0}, {0.07f, 0.33f, 0.08f}, Body(0.9f));               // arms
            b.Box({s * 0.18f, 0.41f, 0}, {0.06f, 0.06f, 0.07f}, kSkin);                   // hands
        }
        b.Box({0, 0.61f, 0}, {0.28f, 0.35f, 0.16f}, Body());
        b.Ball({0, 0.87f, 0}, glm::vec3(0.11f), 1, kSkin);
        b.Box({0, 0.95f, -0.01f}, {0.2f, 0.06f, 0.2f}, Own(0.25f, 0.16f, 0.1f));  // hair
        Eyes(b, 0.04f, 0.89f, 0.1f, 0.025f);
        break;
    case Model::Cow:
        b.Box({0, 0.56f, 0}, {0.36f, 0.32f, 0.72f}, Body());
        b.Box({0, 0.66f, 0.44f}, {0.22f, 0.22f, 0.24f}, Body());
        b.Box({0, 0.6f, 0.57f}, {0.2f, 0.1f, 0.05f}, Own(0.9f, 0.6f, 0.6f));  // nose
        for (float s : {-1.0f, 1.0f}) {
            // The body's side is at x = 0.18, half of 0.36, so a patch 0.01 thick centred there
            // sticks out 0.005. Ending level with the side, it would flicker against it.
            b.Box({s * 0.18f, 0.6f, 0.1f}, {0.01f, 0.14f, 0.2f}, Own(0.1f, 0.1f, 0.1f));   // patches
            b.Box({s * 0.18f, 0.52f, -0.2f}, {0.01f, 0.12f, 0.14f}, Own(0.1f, 0.1f, 0.1f));
            b.Box({s * 0.1f, 0.8f, 0.44f}, {0.03f, 0.07f, 0.03f}, kEyeWhite);  // horns
        }
        Eyes(b, 0.09f, 0.7f, 0.55f, 0.035f);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) b.Box({sx * 0.12f, 0.2f, sz * 0.26f}, {0.08f, 0.4f, 0.08f}, Body(0.85f));
        break;
    case Model::Sheep:
        b.Ball({0, 0.56f, 0}, {0.28f, 0.25f, 0.36f}, 1, Body());
        b.Box({0, 0.62f, 0.37f}, {0.14f, 0.16f, 0.18f}, Own(0.2f, 0.19f, 0.18f));
        Eyes(b, 0.05f, 0.66f, 0.45f, 0.03f);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                b.Box({sx * 0.11f, 0.17f, sz * 0.2f}, {0.06f, 0.34f, 0.06f}, Own(0.2f, 0.19f, 0.18f));
        break;
    case Model::Rabbit:
        b.Ball({0, 0.2f, 0}, {0.18f, 0.2f, 0.24f}, 1, Body());
        b.Ball({0, 0.45f, 0.16f}, glm::vec3(0.13f), 1, Body());
        for (float s : {-1.0f, 1.0f}) b.Box({s * 0.05f, 0.72f, 0.12f}, {0.05f, 0.3f, 0.04f}, Body(0.9f));
        b.Ball({0, 0.22f, -0.25f}, glm::vec3(0.06f), 0, Own(0.97f, 0.97f, 0.97f));
        Eyes(b, 0.06f, 0.49f, 0.26f, 0.03f);
        break;
    case Model::Bus:
        b.Box({0, 0.57f, 0}, {0.85f, 0.8f, 2.6f}, Body());
        // The body's side is at 0.425 and the glass reaches 0.431, just enough to be seen in front
        // of it. The windscreen stands out from the front at z = 1.3 in the same way.
        for (float s : {-1.0f, 1.0f}) b.Box({s * 0.426f, 0.74f, 0}, {0.01f, 0.26f, 2.3f}, kGlass);
        b.Box({0, 0.72f, 1.301f}, {0.75f, 0.35f, 0.01f}, kGlass);
        b.Box({0, 0.98f, 0}, {0.8f, 0.03f, 2.5f}, Body(0.8f));
        Wheels(b, 0.4f, 0.16f, 0.9f, 0.16f, 0.1f);
        break;
    case Model::Car:
        b.Box({0, 0.33f, 0}, {0.8f, 0.34f, 1.8f}, Body());
        b.Box({0, 0.62f, -0.1f}, {0.7f, 0.26f, 0.95f}, Body(0.95f));
        for (float s : {-1.0f, 1.0f}) b.Box({s * 0.351f, 0.63f, -0.1f}, {0.01f, 0.18f, 0.8f}, kGlass);
        // The cabin is centred at z = -0.1 and 0.95 long, so its front is at 0.375. Moving or
        // resizing the cabin means moving this pane and the side panes too.
        b.Box({0, 0.63f, 0.376f}, {0.6f, 0.18f, 0.01f}, kGlass);
        Wheels(b, 0.38f, 0.16f, 0.58f, 0.16f, 0.1f);
        break;
    case Model::Building:
        b.Box({0, 0.5f, 0}, {1, 1, 1}, Body());
        b.Box({0, 1.01f, 0}, {0.9f, 0.02f, 0.9f}, Body(0.7f));
        for (int floor = 0; floor < 5; ++floor) {
            // Centres run from 0.14 to 0.86. Each pane is a slab through the whole block, 1.01
            // against the block's 1, so one box makes windows on two opposite sides and two boxes
            // serve all four.
            const float y = 0.14f + 0.18f * static_cast<float>(floor);
            b.Box({0, y, 0}, {1.01f, 0.07f, 0.8f}, kGlass);
            b.Box({0, y, 0}, {0.8f, 0.07f, 1.01f}, kGlass);
        }
        break;
    case Model::House:
        b.Box({0, 0.3f, 0}, {1.0f, 0.6f, 0.9f}, Body());
        // The roof starts at the top of the walls, y = 0.6, and ends at 1.0. It overhangs the 1.0
        // by 0.9 walls by 0.06 on each side, and its ridge runs from x = -0.336 to 0.336.
        b.Roof({0, 0.6f, 0}, {1.12f, 1.02f}, 0.4f, 0.6f, Own(0.62f, 0.2f, 0.16f));
        b.Box({0, 0.16f, 0.451f}, {0.18f, 0.32f, 0.02f}, Own(0.4f, 0.25f, 0.14f));
        for (float s : {-1.0f, 1.0f}) b.Box({s * 0.3f, 0.36f, 0.451f}, {0.16f, 0.14f, 0.02f}, kGlass);
        break;
    case Model::Tree:
        b.Cylinder({0, 0.22f, 0}, 0.07f, 0.05f, 0.44f, 6, kBark);
        b.Ball({0, 0.64f, 0}, {0.32f, 0.34f, 0.32f}, 1, Body());
        b.Ball({0.12f, 0.8f, 0.05f}, {0.18f, 0.18f, 0.18f}, 1, Body(0.9f));
        break;
    case Model::Pine:
        b.Cylinder({0, 0.12f, 0}, 0.06f, 0.05f, 0.24f, 6, kBark);
        for (int k = 0; k < 3; ++k) {
            const float t = static_cast<float>(k);
            // The tiers span y 0.17 to 0.59, 0.395 to 0.765 and 0.62 to 0.94. Each starts below
            // the tip of the one under it, and the trunk ends inside the lowest, so no gap shows.
            b.Cylinder({0, 0.38f + 0.2f * t, 0}, 0.34f - 0.08f * t, 0.0f, 0.42f - 0.05f * t, 8, Body(1.0f - 0.06f * t));
        }
        break;
    case Model::Bush:
        b.Ball({0, 0.32f, 0}, {0.5f, 0.34f, 0.5f}, 1, Body());
        break;
    case Model::Rock:
        b.Ball({0, 0.32f, 0}, {0.5f, 0.36f, 0.44f}, 0, Body(), glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
        b.Ball({0.18f, 0.22f, 0.12f}, {0.28f, 0.24f, 0.3f}, 0, Body(0.85f));
        break;
    case Model::Fence:
        for (float x : {-0.45f, 0.0f, 0.45f}) b.Box({x, 0.5f, 0}, {0.07f, 1.0f, 0.07f}, Body(0.85f));
        for (float y : {0.35f, 0.75f}) b.Box({0, y, 0}, {1.0f, 0.09f, 0.04f}, Body());
        break;
    case Model::Lamp:
        b.Cylinder({0, 0.47f, 0}, 0.025f, 0.018f, 0.94f, 6, Body());
        b.Box({0, 0.96f, 0.06f}, {0.08f, 0.05f, 0.18f}, Body(0.8f));
        b.Box({0, 0.93f, 0.1f}, {0.06f, 0.02f, 0.1f}, Own(1.0f, 0.93f, 0.6f));
        break;
    case Model::Road:
        // The slab's top is at y = 0.01 and the line's is at 0.0115, so the line shows clearly
        // above the surface instead of sharing its height.
        b.Box({0, 0.005f, 0}, {1.0f, 0.01f, 1.0f}, Body());
        // One centre line: it stays a line however long the scene stretches the road.
        b.Box({0, 0.0105f, 0}, {0.02f, 0.002f, 1.0f}, Own(0.92f, 0.9f, 0.8f));
        break;
    case Model::Ground:
        b.Quad({0, 0, 0}, {1.0f, 1.0f}, Body());
        break;
    case Model::Coin:
        // The quarter turn stands the disc on its edge, facing along z, from y = 0 to 1. The inner
        // disc is 0.12 thick against 0.1, so it rises 0.01 from both faces.
        b.Cylinder({0, 0.5f, 0}, 0.5f, 0.5f, 0.1f, 14, Body(), AboutX(90));
        b.Cylinder({0, 0.5f, 0}, 0.32f, 0.32f, 0.12f, 14, Body(0.8f), AboutX(90));
        break;
    case Model::Unknown:
        b.Box({0, 0.5f, 0}, {1, 1, 1}, Body());
        break;
    }
    MeshData mesh = b.Finish();
    mesh.naturalColour = NaturalColour(model);
    return mesh;
}

// ---------------------------------------------------------------------------

const DrawnModel* MeshLibrary::FindModel(const std::string& meshName) {
    // A name the catalog lacks is stored as null, so it is searched for once and a later call
    // returns null straight away.
    if (auto it = m_drawn.find(meshName); it != m_drawn.end()) return it->second.get();
    ModelCatalog& catalog = m_catalog ? *m_catalog : ModelCatalog::Game();
    const RigModel* rig = catalog.Find(meshName);
    if (!rig) {
        m_drawn.emplace(meshName, nullptr);
        return nullptr;
    }
    auto drawn = std::make_unique<DrawnModel>();
    drawn->name = meshName;
    drawn->plan = rig->plan;
    drawn->stride = rig->stride;
    drawn->boundsMin = rig->boundsMin;
    drawn->boundsMax = rig->boundsMax;
    drawn->naturalColour = rig->naturalColour;

    // Which drawn part each rig part ends up in; a fixed part rides its
    // parent's, and fixed parts on the root share one root mesh.
    std::vector<int> drawnOf(rig->parts.size(), -1);
    // builders[k] belongs to drawn->parts[k]; both lists grow together. Take a fixed body, a
    // moving leg on it and a fixed foot on the leg: the body opens the root mesh as drawn part 0,
    // the leg becomes 1 with parent 0, and the foot is added to the leg's mesh. drawnOf ends as 0,
    // 1, 1.
    std::vector<MeshBuilder> builders;
    int root = -1;
    for (std::size_t i = 0; i < rig->parts.size(); ++i) {
        const RigPart& part = rig->parts[i];
        // A parent counts only if it comes earlier in the list, since its drawn part must already
        // be known. Otherwise the part is treated as having none.
        const int parent = part.parent >= 0 && static_cast<std::size_t>(part.parent) < i
                               ? drawnOf[static_cast<std::size_t>(part.parent)]
                               : -1;
        if (part.role == PartRole::Fixed) {
            int owner = parent;
            if (owner < 0) {
                if (root < 0) {
                    ModelPart r;
                    r.role = PartRole::Fixed;
                    drawn->parts.push_back(r);
                    builders.emplace_back(rig->name + "/root");
                    root = static_cast<int>(drawn->parts.size() - 1);
                }
                owner = root;
            }
            // The identity keeps the vertices where the rig has them, so a part's position needs
            // no further offset here.
            builders[static_cast<std::size_t>(owner)].Append(part.mesh, glm::mat4(1.0f));
            drawnOf[i] = owner;
            continue;
        }
        ModelPart p;
        p.parent = parent;
        p.role = part.role;
        p.pivot = part.pivot;
        p.order = part.order;
        drawn->parts.push_back(p);
        builders.emplace_back(part.mesh.name);
        builders.back().Append(part.mesh, glm::mat4(1.0f));
        drawnOf[i] = static_cast<int>(drawn->parts.size() - 1);
        drawn->moves = true;
    }
    // A model with a single part is already whole in that part's mesh, so it gets no second copy.
    const bool wholeProp = drawn->parts.size() > 1 && (rig->plan == BodyPlan::House || rig->plan == BodyPlan::Building ||
                                                       rig->plan == BodyPlan::Vehicle);
    MeshBuilder whole(rig->name + "/whole");
    // Props that break as houses, buildings and vehicles are boxes with details.
    const bool boxShadow = rig->boxShadow || rig->plan == BodyPlan::House || rig->plan == BodyPlan::Building ||
                           rig->plan == BodyPlan::Vehicle;
    for (std::size_t k = 0; k < drawn->parts.size(); ++k) {
        MeshData mesh = builders[k].Finish();
        mesh.naturalColour = rig->naturalColour;
        mesh.boxShadow = boxShadow;
        // Half the height of the part: one that is 0.32 high gets 0.16. The bounds have to be read
        // before the mesh is moved away below.
        drawn->parts[k].radius = (mesh.boundsMax.y - mesh.boundsMin.y) * 0.5f;
        drawn->parts[k].lo = mesh.boundsMin;
        drawn->parts[k].hi = mesh.boundsMax;
        // Must come before the move into m_meshes, which leaves `mesh` without its vertices.
        if (wholeProp) whole.Append(mesh, glm::mat4(1.0f));
        m_meshes.push_back(std::move(mesh));
        drawn->parts[k].mesh = static_cast<int>(m_meshes.size() - 1);
    }
    if (wholeProp) {
        MeshData mesh = whole.Finish();
        mesh.naturalColour = rig->naturalColour;
        mesh.boxShadow = boxShadow;
        m_meshes.push_back(std::move(mesh));
        drawn->whole = static_cast<int>(m_meshes.size() - 1);
    }
    // Moving the unique_ptr into the map leaves the model at the same address, so this pointer
    // stays good while the map holds the entry.
    const DrawnModel* out = drawn.get();
    m_drawn.emplace(meshName, std::move(drawn));
    return out;
}

// For a primitive the name is ignored and the shape alone is the key, so each is built on first
// use and then shared.
int MeshLibrary::Find(engine::Shape shape, const std::string& meshName) {
    if (shape != engine::Shape::Mesh) {
        const int key = static_cast<int>(shape);
        if (auto it = m_primitives.find(key); it != m_primitives.end()) return it->second;
        m_meshes.push_back(MakePrimitive(shape));
        const int index = static_cast<int>(m_meshes.size() - 1);
        m_primitives[key] = index;
        return index;
    }
    if (auto it = m_named.find(meshName); it != m_named.end()) return it->second;
    // Gives only the first drawn part; a caller that wants a whole jointed model must go through
    // FindModel. A catalog model without parts falls through to the name matching below.
    if (const DrawnModel* drawn = FindModel(meshName); drawn && !drawn->parts.empty()) {
        const int index = drawn->parts.front().mesh;
        m_named.emplace(meshName, index);
        return index;
    }
    const Model model = ModelForName(meshName);
    // The name is cached at the end, so this is logged once per name and not at each lookup.
    if (model == Model::Unknown) engine::Log::Info("render", "no mesh named " + meshName + "; drawing a box");
    const int modelKey = static_cast<int>(model);
    int index;
    // Names that lead to the same model share one mesh: after "Farmer1" has built a Human,
    // "Farmer2" gets the same index. The mesh keeps the name it was first built for.
    if (auto it = m_models.find(modelKey); it != m_models.end()) {
        index = it->second;
    } else {
        m_meshes.push_back(MakeModel(model, meshName));
        index = static_cast<int>(m_meshes.size() - 1);
        m_models[modelKey] = index;
    }
    m_named.emplace(meshName, index);
    return index;
}

} // namespace render
