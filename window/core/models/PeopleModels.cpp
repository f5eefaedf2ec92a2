// The prey and the catchers: four passers-by, the animal-control officer, the
// farmer and the farm animals. Chunky and a little cartoon (big heads, bright
// clothes, eyes that show) so each reads from the high play camera, where a
// person is a few dozen pixels tall; few sides, since many are on screen.
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/Palette.h"
#include "window/core/models/Shapes.h"

namespace render {

namespace {

using shapes::AboutX;
using shapes::AboutZ;

using namespace palette;

constexpr float kPi = 3.14159265358979f;
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);


// A capped tube along the turn's y, centred on `centre`, elliptic at each end
// (radii x, z). Faces, not corners, look along the axes, so a box-like body
// has a flat top and sides for its markings.
void Tube(MeshBuilder& b, glm::vec3 centre, float height, glm::vec2 bottom, glm::vec2 top, int sides, Paint paint,
          glm::quat turn = kNoTurn) {
    const float h = height * 0.5f;
    std::vector<std::uint32_t> lo, hi;
    for (int k = 0; k < sides; ++k) {
        const float a = 2.0f * kPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(sides);
        const float s = std::sin(a), c = std::cos(a);
        lo.push_back(b.Vertex(centre + turn * glm::vec3(s * bottom.x, -h, c * bottom.y), paint));
        hi.push_back(b.Vertex(centre + turn * glm::vec3(s * top.x, h, c * top.y), paint));
    }
    const bool topOpen = top.x <= 0.0f, bottomOpen = bottom.x <= 0.0f;
    const std::uint32_t loCentre = b.Vertex(centre + turn * glm::vec3(0, -h, 0), paint);
    const std::uint32_t hiCentre = b.Vertex(centre + turn * glm::vec3(0, h, 0), paint);
    for (int k = 0; k < sides; ++k) {
        const auto a = static_cast<std::size_t>(k), n = static_cast<std::size_t>((k + 1) % sides);
        if (!topOpen) b.Triangle(lo[a], hi[n], hi[a]);
        if (!bottomOpen) b.Triangle(lo[a], lo[n], hi[n]);
        if (!topOpen) b.Triangle(hiCentre, hi[a], hi[n]);
        if (!bottomOpen) b.Triangle(loCentre, lo[n], lo[a]);
    }
}

// A round rod from one point to another.
void Rod(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float rFrom, float rTo, int sides, Paint paint) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= 0.0f) return;
    const glm::quat turn(glm::vec3(0, 1, 0), d / length);
    Tube(b, (from + to) * 0.5f, length, {rFrom, rFrom}, {rTo, rTo}, sides, paint, turn);
}

// A flat ring of square section about the turn's y: a net's hoop.
void Ring(MeshBuilder& b, glm::vec3 centre, float radius, float thickness, int segments, Paint paint, glm::quat turn) {
    const float ri = radius - thickness * 0.5f, ro = radius + thickness * 0.5f, h = thickness * 0.5f;
    auto at = [&](int k, float r, float y) {
        const float a = 2.0f * kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
        return b.Vertex(centre + turn * glm::vec3(std::sin(a) * r, y, std::cos(a) * r), paint);
    };
    for (int k = 0; k < segments; ++k) {
        const std::uint32_t ti0 = at(k, ri, h), ti1 = at(k + 1, ri, h), to0 = at(k, ro, h), to1 = at(k + 1, ro, h);
        const std::uint32_t bi0 = at(k, ri, -h), bi1 = at(k + 1, ri, -h), bo0 = at(k, ro, -h), bo1 = at(k + 1, ro, -h);
        b.Triangle(ti0, to0, to1);  // top
        b.Triangle(ti0, to1, ti1);
        b.Triangle(bi0, bo1, bo0);  // bottom
        b.Triangle(bi0, bi1, bo1);
        b.Triangle(bo0, bo1, to1);  // outside
        b.Triangle(bo0, to1, to0);
        b.Triangle(bi0, ti1, bi1);  // inside
        b.Triangle(bi0, ti0, ti1);
    }
}

// A cartoon eye: a white ball with a big dark pupil looking along `facing`.
void Eye(MeshBuilder& b, glm::vec3 centre, glm::vec3 radii, glm::vec3 facing) {
    facing = glm::normalize(facing);
    b.Ball(centre, radii, 1, kEyeWhite);
    const float r = glm::min(radii.x, radii.y);
    b.Ball(centre + facing * (r * 0.55f), radii * 0.58f, 1, kPupil);
}

// ---------------------------------------------------------------------------
// People: one frame of joints, each variant dresses it.

// Where a person's joints are (model space, facing +z).
struct Frame {
    float hip = 0.72f;        // hip height, where the legs swing
    float hipX = 0.12f;
    float shoulder = 1.2f;    // shoulder height, where the arms swing
    float shoulderX = 0.28f;
    float neck = 1.28f;
    glm::vec3 head{0.0f, 1.5f, 0.01f};
    glm::vec3 headRadii{0.25f, 0.26f, 0.24f};
};

struct Person {
    Frame f;
    MeshBuilder body{"body"}, head{"head"}, armL{"arm_l"}, armR{"arm_r"}, legL{"leg_l"}, legR{"leg_r"};
};

// The head: a block of a face (flat in front, so it takes the light like the
// shirt does) under a round crown, ears, a nose and big eyes; hair and hats go
// on top.
void Face(Person& p, Paint skin) {
    const Frame& f = p.f;
    MeshBuilder& b = p.head;
    const glm::vec3 c = f.head;
    const glm::vec3 r = f.headRadii;
    const float chin = c.y - 0.22f;
    Tube(b, c + glm::vec3(0.0f, -0.07f, 0.0f), 0.3f, {r.x * 0.82f, r.z * 0.85f}, {r.x, r.z}, 8, skin);
    b.Ball(c + glm::vec3(0.0f, 0.08f, 0.0f), {r.x, r.y * 0.7f, r.z}, 1, skin);
    Tube(b, {c.x, (f.neck + chin) * 0.5f + 0.02f, c.z - 0.03f}, chin - f.neck + 0.08f, {0.09f, 0.08f}, {0.09f, 0.08f},
         6, skin);
    const float front = c.z + r.z * 0.9f;
    for (float side : {1.0f, -1.0f}) {
        b.Ball(c + glm::vec3(side * r.x * 0.93f, -0.03f, -0.01f), {0.045f, 0.065f, 0.05f}, 1, skin);
        Eye(b, {c.x + side * 0.09f, c.y + 0.02f, front - 0.015f}, {0.058f, 0.072f, 0.04f}, {0.0f, 0.0f, 1.0f});
    }
    b.Ball({c.x, c.y - 0.07f, front}, {0.045f, 0.05f, 0.045f}, 1, skin);
}

// Short hair: a cap of hair over the top and back, the face left clear.
void ShortHair(Person& p, Paint hair) {
    const glm::vec3 c = p.f.head, r = p.f.headRadii;
    p.head.Ball(c + glm::vec3(0.0f, 0.08f, -0.05f), r * glm::vec3(1.07f, 0.9f, 1.02f), 1, hair);
    p.head.Ball(c + glm::vec3(0.0f, 0.17f, 0.1f), {0.2f, 0.08f, 0.14f}, 1, hair);  // the fringe
}

void Torso(Person& p, Paint top, Paint waist, float girth) {
    const Frame& f = p.f;
    MeshBuilder& b = p.body;
    const float w = 0.2f * girth;
    Tube(b, {0, f.hip + 0.05f, 0}, 0.14f, {w, 0.14f * girth}, {w, 0.14f * girth}, 8, waist);
    Tube(b, {0, (f.hip + 0.1f + f.shoulder + 0.03f) * 0.5f, 0}, f.shoulder + 0.03f - f.hip - 0.1f,
         {w, 0.14f * girth}, {f.shoulderX - 0.03f, 0.16f}, 8, top);
    b.Ball({0, f.shoulder + 0.02f, 0}, {f.shoulderX - 0.01f, 0.08f, 0.16f}, 1, top);
}

// A leg from the hip to a chunky shoe.
void Leg(MeshBuilder& b, const Frame& f, float side, Paint trousers, Paint shoe, float radius = 0.09f) {
    const float x = side * f.hipX;
    Rod(b, {x, 0.08f, 0.0f}, {x, f.hip + 0.04f, 0.0f}, radius * 0.85f, radius * 1.15f, 6, trousers);
    b.Box({x, 0.055f, 0.04f}, {radius * 1.8f, 0.11f, 0.27f}, shoe);
}

// An arm from the shoulder to the hand, by the elbow; `sleeve` covers the
// upper arm, `forearm` is skin for short sleeves.
void Arm(MeshBuilder& b, const Frame& f, float side, glm::vec3 elbow, glm::vec3 hand, Paint sleeve, Paint forearm,
         Paint skin, float radius = 0.075f) {
    const glm::vec3 shoulder(side * f.shoulderX, f.shoulder, 0.0f);
    elbow.x *= side;
    hand.x *= side;
    b.Ball(shoulder, glm::vec3(radius * 1.15f), 1, sleeve);
    Rod(b, shoulder, elbow, radius * 1.1f, radius, 6, sleeve);
    Rod(b, elbow, hand, radius, radius * 0.85f, 6, forearm);
    b.Ball(hand, glm::vec3(radius * 1.05f), 1, skin);
}

// Arms hanging at the sides, a little out from the body.
void HangingArms(Person& p, Paint sleeve, Paint forearm, Paint skin, float out = 0.0f) {
    const float x = p.f.shoulderX;
    for (float side : {1.0f, -1.0f}) {
        MeshBuilder& b = side > 0.0f ? p.armL : p.armR;
        Arm(b, p.f, side, {x + 0.03f + out, p.f.shoulder - 0.25f, -0.02f}, {x + 0.05f + out, p.f.hip + 0.02f, 0.04f},
            sleeve, forearm, skin);
    }
}

RigModel FinishPerson(const char* name, Person& p, glm::vec3 shirt) {
    RigModel m;
    m.name = name;
    m.plan = BodyPlan::Biped;
    m.stride = 1.2f;
    m.naturalColour = shirt;
    const Frame& f = p.f;
    const int body = AddPart(m, "body", PartRole::Body, -1, {0, f.hip, 0}, p.body);
    AddPart(m, "head", PartRole::Head, body, {0, f.neck, 0}, p.head);
    AddPart(m, "arm_l", PartRole::FrontLeft, body, {f.shoulderX, f.shoulder, 0}, p.armL);
    AddPart(m, "arm_r", PartRole::FrontRight, body, {-f.shoulderX, f.shoulder, 0}, p.armR);
    AddPart(m, "leg_l", PartRole::HindLeft, -1, {f.hipX, f.hip, 0}, p.legL);
    AddPart(m, "leg_r", PartRole::HindRight, -1, {-f.hipX, f.hip, 0}, p.legR);
    FinishRig(m);
    return m;
}

// A young man: short dark hair, a T-shirt and jeans.
RigModel PersonA() {
    Person p;
    Face(p, kSkinLight);
    ShortHair(p, kHairDark);
    Torso(p, kShirt, kJeans, 1.0f);
    HangingArms(p, kShirt, kSkinLight, kSkinLight);
    Leg(p.legL, p.f, 1.0f, kJeans, kShoe);
    Leg(p.legR, p.f, -1.0f, kJeans, kShoe);
    return FinishPerson("PersonA", p, {0.9f, 0.3f, 0.26f});
}

// A woman: long blond hair down her back, a top and a flared skirt.
RigModel PersonB() {
    Person p;
    p.f.shoulderX = 0.25f;
    p.f.hipX = 0.1f;
    const glm::vec3 c = p.f.head, r = p.f.headRadii;
    Face(p, kSkinMid);
    ShortHair(p, kHairBlond);
    p.head.Ball(c + glm::vec3(0.0f, -0.12f, -0.12f), {0.26f, 0.3f, 0.15f}, 1, kHairBlond);  // down the back
    for (float side : {1.0f, -1.0f})
        p.head.Ball(c + glm::vec3(side * r.x * 0.9f, -0.12f, -0.02f), {0.07f, 0.2f, 0.1f}, 1, kHairBlond);
    p.head.Ball(c + glm::vec3(0.0f, -0.13f, r.z * 0.93f), {0.05f, 0.022f, 0.03f}, 1, kLips);
    Torso(p, kShirt, kSkirt, 0.9f);
    Tube(p.body, {0, p.f.hip - 0.05f, 0}, 0.34f, {0.28f, 0.24f}, {0.18f, 0.13f}, 8, kSkirt);
    HangingArms(p, kShirt, kSkinMid, kSkinMid);
    Leg(p.legL, p.f, 1.0f, kSkinMid, kShoeRed, 0.07f);
    Leg(p.legR, p.f, -1.0f, kSkinMid, kShoeRed, 0.07f);
    return FinishPerson("PersonB", p, {0.2f, 0.7f, 0.68f});
}

// A big man with a belly, a red cap worn forward and khaki trousers.
RigModel PersonC() {
    Person p;
    p.f.shoulderX = 0.33f;
    p.f.hipX = 0.14f;
    const glm::vec3 c = p.f.head, r = p.f.headRadii;
    Face(p, kSkinDark);
    p.head.Ball(c + glm::vec3(0.0f, 0.08f, -0.02f), r * glm::vec3(1.05f, 0.82f, 1.04f), 1, kCapRed);
    p.head.Box(c + glm::vec3(0.0f, 0.1f, r.z + 0.08f), {0.34f, 0.035f, 0.22f}, kCapRed, AboutX(-8.0f));
    p.head.Ball(c + glm::vec3(0.0f, -0.11f, r.z * 0.88f), {0.09f, 0.03f, 0.04f}, 1, kHairDark);  // moustache
    Torso(p, kShirt, kKhaki, 1.3f);
    p.body.Ball({0, p.f.hip + 0.22f, 0.07f}, {0.27f, 0.26f, 0.22f}, 1, kShirt);  // the belly
    HangingArms(p, kShirt, kSkinDark, kSkinDark, 0.04f);
    Leg(p.legL, p.f, 1.0f, kKhaki, kShoe, 0.11f);
    Leg(p.legR, p.f, -1.0f, kKhaki, kShoe, 0.11f);
    return FinishPerson("PersonC", p, {0.35f, 0.72f, 0.3f});
}

// An old man: grey hair and moustache under a brown hat, a walking stick.
RigModel PersonD() {
    Person p;
    p.f.head = {0.0f, 1.46f, 0.05f};
    p.f.neck = 1.25f;
    p.f.shoulder = 1.17f;
    const glm::vec3 c = p.f.head, r = p.f.headRadii;
    Face(p, kSkinLight);
    for (float side : {1.0f, -1.0f})
        p.head.Ball(c + glm::vec3(side * r.x * 0.85f, 0.02f, -0.08f), {0.07f, 0.1f, 0.14f}, 1, kHairGrey);
    p.head.Ball(c + glm::vec3(0.0f, -0.1f, r.z * 0.9f), {0.1f, 0.035f, 0.05f}, 1, kHairGrey);  // moustache
    Tube(p.head, c + glm::vec3(0.0f, 0.17f, -0.01f), 0.03f, {0.36f, 0.34f}, {0.36f, 0.34f}, 10, kHatBrown);
    Tube(p.head, c + glm::vec3(0.0f, 0.26f, -0.01f), 0.16f, {0.22f, 0.21f}, {0.19f, 0.18f}, 8, kHatBrown);
    Tube(p.head, c + glm::vec3(0.0f, 0.21f, -0.01f), 0.05f, {0.225f, 0.215f}, {0.22f, 0.21f}, 8, kHatBand);
    Torso(p, kShirt, kTrouserGrey, 1.05f);
    const float x = p.f.shoulderX;
    Arm(p.armR, p.f, -1.0f, {x + 0.03f, p.f.shoulder - 0.25f, -0.02f}, {x + 0.05f, p.f.hip + 0.02f, 0.04f}, kShirt,
        kShirt, kSkinLight);
    // The left hand forward on the stick.
    const glm::vec3 hand(x + 0.06f, p.f.hip + 0.1f, 0.22f);
    Arm(p.armL, p.f, 1.0f, {x + 0.04f, p.f.shoulder - 0.24f, 0.04f}, hand, kShirt, kShirt,
        kSkinLight);
    Rod(p.armL, {hand.x, 0.0f, hand.z + 0.12f}, hand + glm::vec3(0, 0.04f, 0), 0.022f, 0.022f, 5, kCaneWood);
    Rod(p.armL, hand + glm::vec3(-0.03f, 0.05f, -0.02f), hand + glm::vec3(-0.03f, 0.05f, -0.12f), 0.022f, 0.022f, 5,
        kCaneWood);
    Leg(p.legL, p.f, 1.0f, kTrouserGrey, kShoe);
    Leg(p.legR, p.f, -1.0f, kTrouserGrey, kShoe);
    return FinishPerson("PersonD", p, {0.42f, 0.6f, 0.9f});
}

// The animal-control officer: navy uniform, a hi-vis vest, a cap, and a net on
// a long pole held out in front.
RigModel Catcher() {
    Person p;
    const glm::vec3 c = p.f.head, r = p.f.headRadii;
    Face(p, kSkinMid);
    ShortHair(p, kHairDark);
    p.head.Ball(c + glm::vec3(0.0f, 0.09f, -0.01f), r * glm::vec3(1.06f, 0.8f, 1.05f), 1, kCatcherNavy);
    p.head.Box(c + glm::vec3(0.0f, 0.1f, r.z + 0.09f), {0.34f, 0.035f, 0.24f}, kCatcherNavy, AboutX(-10.0f));
    p.head.Box(c + glm::vec3(0.0f, 0.2f, r.z * 0.8f), {0.09f, 0.07f, 0.04f}, kBadge, AboutX(-30.0f));
    Torso(p, kCatcherNavy, kCatcherNavy, 1.05f);
    // The vest over the shirt, with two silver bands.
    const Frame& f = p.f;
    Tube(p.body, {0, 0.99f, 0}, 0.4f, {0.225f, 0.165f}, {0.26f, 0.18f}, 8, kCatcherVest);
    for (float y : {0.88f, 1.06f}) {
        const float t = (y - 0.79f) / 0.4f, w = 0.225f + t * 0.035f, d = 0.165f + t * 0.015f;
        Tube(p.body, {0, y, 0}, 0.05f, {w + 0.008f, d + 0.008f}, {w + 0.008f, d + 0.008f}, 8, kReflective);
    }
    p.body.Box({0.11f, 1.1f, 0.2f}, {0.08f, 0.08f, 0.02f}, kBadge);
    const float x = f.shoulderX;
    Arm(p.armL, f, 1.0f, {x + 0.03f, f.shoulder - 0.25f, -0.02f}, {x + 0.05f, f.hip + 0.02f, 0.04f}, kCatcherNavy,
        kCatcherNavy, kSkinMid);
    // The right arm holds the pole out and up; the net's hoop lies flat so it
    // reads as a ring from above, its bag hanging under it.
    const glm::vec3 hand(-(x + 0.02f), f.hip + 0.24f, 0.36f);
    Arm(p.armR, f, -1.0f, {x + 0.04f, f.shoulder - 0.24f, 0.08f}, {x + 0.02f, hand.y, hand.z}, kCatcherNavy,
        kCatcherNavy, kSkinMid);
    const glm::vec3 along = glm::normalize(glm::vec3(0.0f, 0.36f, 1.0f));
    const glm::vec3 tip = hand + along * 1.55f;
    Rod(p.armR, hand - along * 0.4f, tip, 0.04f, 0.035f, 6, kPoleMetal);
    const float hoop = 0.3f;
    const glm::vec3 rim = tip + glm::vec3(0.0f, 0.0f, hoop);
    Ring(p.armR, rim, hoop, 0.05f, 10, kNetRim, kNoTurn);
    Tube(p.armR, rim - glm::vec3(0, 0.22f, 0), 0.42f, {0.06f, 0.06f}, {hoop - 0.02f, hoop - 0.02f}, 8, kNetGrey);
    Leg(p.legL, f, 1.0f, kCatcherNavy, kShoe);
    Leg(p.legR, f, -1.0f, kCatcherNavy, kShoe);
    return FinishPerson("Catcher", p, kCatcherVest.colour);
}

// The farmer: a wide straw hat, green overalls over a red shirt, boots and a
// pitchfork held upright.
RigModel Farmer() {
    Person p;
    const glm::vec3 c = p.f.head, r = p.f.headRadii;
    Face(p, kSkinLight);
    ShortHair(p, kHairBrown);
    p.head.Ball(c + glm::vec3(0.0f, -0.11f, r.z * 0.88f), {0.1f, 0.035f, 0.045f}, 1, kHairBrown);  // moustache
    Tube(p.head, c + glm::vec3(0.0f, 0.16f, 0.0f), 0.035f, {0.44f, 0.42f}, {0.42f, 0.4f}, 10, kStrawHat);
    Tube(p.head, c + glm::vec3(0.0f, 0.26f, -0.01f), 0.18f, {0.23f, 0.22f}, {0.2f, 0.19f}, 8, kStrawHat);
    Tube(p.head, c + glm::vec3(0.0f, 0.2f, -0.01f), 0.05f, {0.235f, 0.225f}, {0.23f, 0.22f}, 8, kCapRed);
    const Frame& f = p.f;
    Torso(p, kFarmerShirt, kFarmerOveralls, 1.08f);
    // The bib and straps of the overalls, with two buttons.
    p.body.Box({0, f.hip + 0.26f, 0.13f}, {0.3f, 0.34f, 0.08f}, kFarmerOveralls);
    for (float side : {1.0f, -1.0f}) {
        p.body.Box({side * 0.12f, f.shoulder - 0.04f, 0.0f}, {0.07f, 0.05f, 0.36f}, kFarmerOveralls);
        p.body.Box({side * 0.1f, f.hip + 0.39f, 0.175f}, {0.05f, 0.05f, 0.02f}, kButton);
    }
    Tube(p.body, {0, f.hip + 0.06f, 0}, 0.2f, {0.23f, 0.17f}, {0.23f, 0.17f}, 8, kFarmerOveralls);
    HangingArms(p, kFarmerShirt, kFarmerShirt, kSkinLight);
    // The pitchfork stands in the right hand, its tines above the hat.
    const float x = -(f.shoulderX + 0.05f);
    Rod(p.armR, {x, 0.06f, 0.08f}, {x, 1.82f, 0.08f}, 0.026f, 0.026f, 6, kForkWood);
    p.armR.Box({x, 1.84f, 0.08f}, {0.32f, 0.04f, 0.04f}, kForkSteel);
    for (float dx : {-0.14f, 0.0f, 0.14f})
        Rod(p.armR, {x + dx, 1.83f, 0.08f}, {x + dx, 2.12f, 0.08f}, 0.018f, 0.01f, 4, kForkSteel);
    Leg(p.legL, f, 1.0f, kFarmerOveralls, kBoot, 0.095f);
    Leg(p.legR, f, -1.0f, kFarmerOveralls, kBoot, 0.095f);
    return FinishPerson("Farmer", p, kFarmerOveralls.colour);
}

// ---------------------------------------------------------------------------
// Farm animals.

// Four legs: where each swings from and its mesh, front left, front right,
// hind left, hind right.
struct Legs {
    // The left hips; the right ones mirror them.
    Legs(glm::vec3 front, glm::vec3 hind)
        : hips{front, front * glm::vec3(-1, 1, 1), hind, hind * glm::vec3(-1, 1, 1)} {}
    glm::vec3 hips[4];
    MeshBuilder mesh[4] = {MeshBuilder("leg_fl"), MeshBuilder("leg_fr"), MeshBuilder("leg_hl"), MeshBuilder("leg_hr")};
};

void AddLegs(RigModel& m, Legs& legs) {
    const PartRole roles[4] = {PartRole::FrontLeft, PartRole::FrontRight, PartRole::HindLeft, PartRole::HindRight};
    const char* names[4] = {"leg_fl", "leg_fr", "leg_hl", "leg_hr"};
    for (int k = 0; k < 4; ++k) AddPart(m, names[k], roles[k], -1, legs.hips[k], legs.mesh[k]);
}

// A sheep: a cloud of wool balls, a dark face with big eyes, thin dark legs.
RigModel Sheep() {
    RigModel m;
    m.name = "Sheep";
    m.plan = BodyPlan::Quadruped;
    m.stride = 1.1f;
    m.naturalColour = kWool.colour;
    MeshBuilder body("body"), head("head"), tail("tail");
    const glm::vec3 centre(0.0f, 0.68f, -0.04f);
    body.Ball(centre, {0.4f, 0.36f, 0.52f}, 1, kWool);
    for (float z : {-0.36f, 0.0f, 0.34f})
        for (float a : {-65.0f, 0.0f, 65.0f}) {
            const float t = glm::radians(a);
            body.Ball(centre + glm::vec3(std::sin(t) * 0.32f, std::cos(t) * 0.29f, z), glm::vec3(0.22f), 1, kWool);
        }
    for (float side : {1.0f, -1.0f})
        body.Ball(centre + glm::vec3(side * 0.3f, -0.17f, 0.0f), glm::vec3(0.2f), 1, kWool);
    body.Ball(centre + glm::vec3(0.0f, 0.0f, -0.46f), glm::vec3(0.22f), 1, kWool);
    body.Ball(centre + glm::vec3(0.0f, 0.04f, 0.44f), glm::vec3(0.22f), 1, kWool);

    const glm::vec3 face(0.0f, 0.98f, 0.58f);
    head.Ball(face, {0.15f, 0.18f, 0.21f}, 1, kSheepFace, AboutX(30.0f));
    head.Ball(face + glm::vec3(0.0f, 0.13f, -0.05f), {0.15f, 0.09f, 0.13f}, 1, kWool);  // the wool on its crown
    head.Ball(face + glm::vec3(0.0f, -0.08f, 0.17f), {0.05f, 0.035f, 0.03f}, 1, kSheepNose);
    for (float side : {1.0f, -1.0f}) {
        head.Ball(face + glm::vec3(side * 0.17f, 0.06f, -0.05f), {0.11f, 0.035f, 0.06f}, 1, kSheepFace,
                  AboutZ(side * -20.0f));
        Eye(head, face + glm::vec3(side * 0.075f, 0.06f, 0.12f), glm::vec3(0.045f), {side * 0.35f, 0.1f, 1.0f});
    }
    tail.Ball({0.0f, 0.78f, -0.7f}, {0.09f, 0.1f, 0.08f}, 1, kWool);

    Legs legs({0.19f, 0.44f, 0.3f}, {0.19f, 0.44f, -0.36f});
    for (int k = 0; k < 4; ++k) {
        const glm::vec3 hip = legs.hips[k];
        Rod(legs.mesh[k], {hip.x, 0.06f, hip.z}, hip, 0.055f, 0.065f, 6, kSheepFace);
        Tube(legs.mesh[k], {hip.x, 0.04f, hip.z + 0.01f}, 0.08f, {0.075f, 0.085f}, {0.065f, 0.075f}, 6, kHoof);
    }
    const int b = AddPart(m, "body", PartRole::Body, -1, {0.0f, 0.65f, 0.0f}, body);
    AddPart(m, "head", PartRole::Head, b, {0.0f, 0.88f, 0.45f}, head);
    AddPart(m, "tail", PartRole::Tail, b, {0.0f, 0.78f, -0.62f}, tail);
    AddLegs(m, legs);
    FinishRig(m);
    return m;
}

// A rabbit: long upright ears pink inside, a white puff of a tail, big hind feet.
RigModel Rabbit() {
    RigModel m;
    m.name = "Rabbit";
    m.plan = BodyPlan::Hopper;
    m.stride = 0.8f;
    m.naturalColour = kRabbitFur.colour;
    MeshBuilder body("body"), head("head"), tail("tail");
    body.Ball({0.0f, 0.25f, -0.05f}, {0.16f, 0.17f, 0.22f}, 1, kRabbitFur, AboutX(-15.0f));
    body.Ball({0.0f, 0.26f, 0.1f}, {0.1f, 0.1f, 0.08f}, 1, kRabbitTail);  // the white chest

    const glm::vec3 c(0.0f, 0.39f, 0.17f);
    head.Ball(c, {0.12f, 0.11f, 0.12f}, 1, kRabbitFur);
    head.Ball(c + glm::vec3(0.0f, -0.04f, 0.08f), {0.08f, 0.06f, 0.07f}, 1, kRabbitTail);  // the muzzle
    head.Ball(c + glm::vec3(0.0f, -0.01f, 0.145f), {0.025f, 0.018f, 0.015f}, 1, kRabbitNose);
    for (float side : {1.0f, -1.0f}) {
        Eye(head, c + glm::vec3(side * 0.075f, 0.03f, 0.07f), glm::vec3(0.035f), {side * 0.8f, 0.1f, 0.7f});
        const glm::quat lean = AboutZ(side * -8.0f) * AboutX(-10.0f);
        const glm::vec3 ear = c + glm::vec3(side * 0.055f, 0.21f, -0.03f);
        head.Ball(ear, {0.045f, 0.14f, 0.025f}, 1, kRabbitFur, lean);
        head.Ball(ear + lean * glm::vec3(0.0f, 0.0f, 0.014f), {0.028f, 0.11f, 0.016f}, 1, kRabbitEarPink, lean);
    }
    tail.Ball({0.0f, 0.24f, -0.28f}, glm::vec3(0.07f), 1, kRabbitTail);

    Legs legs({0.07f, 0.2f, 0.1f}, {0.1f, 0.2f, -0.1f});
    for (int k = 0; k < 2; ++k) {
        const glm::vec3 hip = legs.hips[k];
        Rod(legs.mesh[k], hip, {hip.x, 0.03f, hip.z + 0.03f}, 0.035f, 0.028f, 5, kRabbitFur);
        legs.mesh[k].Ball({hip.x, 0.025f, hip.z + 0.045f}, {0.032f, 0.025f, 0.04f}, 1, kRabbitTail);
    }
    for (int k = 2; k < 4; ++k) {
        const glm::vec3 hip = legs.hips[k];
        legs.mesh[k].Ball(hip + glm::vec3(0.0f, -0.03f, 0.0f), {0.065f, 0.12f, 0.13f}, 1, kRabbitFur);  // the haunch
        legs.mesh[k].Box({hip.x, 0.025f, hip.z + 0.03f}, {0.07f, 0.05f, 0.24f}, kRabbitTail);          // the long foot
    }
    const int b = AddPart(m, "body", PartRole::Body, -1, {0.0f, 0.25f, 0.0f}, body);
    AddPart(m, "head", PartRole::Head, b, {0.0f, 0.32f, 0.1f}, head);
    AddPart(m, "tail", PartRole::Tail, b, {0.0f, 0.24f, -0.24f}, tail);
    AddLegs(m, legs);
    FinishRig(m);
    return m;
}

// A cow: white with black patches, a pink muzzle, small horns, an udder and a
// tufted tail.
RigModel Cow() {
    RigModel m;
    m.name = "Cow";
    m.plan = BodyPlan::Quadruped;
    m.stride = 1.8f;
    m.naturalColour = kCowWhite.colour;
    MeshBuilder body("body"), head("head"), tail("tail");
    // A boxy barrel along z with rounded ends.
    const glm::vec3 c(0.0f, 1.15f, -0.18f);
    const glm::vec2 barrel(0.46f, 0.44f);  // x, y half sizes
    Tube(body, c, 1.5f, barrel, barrel, 8, kCowWhite, AboutX(90.0f));
    body.Ball(c + glm::vec3(0, 0, 0.72f), {0.42f, 0.4f, 0.26f}, 1, kCowWhite);
    body.Ball(c + glm::vec3(0, 0, -0.72f), {0.42f, 0.4f, 0.24f}, 1, kCowWhite);
    // Patches lie on the flat faces (a face is cos(pi/8) of the radius in).
    const float sideX = barrel.x * 0.924f, topY = barrel.y * 0.924f;
    body.Ball(c + glm::vec3(sideX, 0.05f, 0.25f), {0.03f, 0.22f, 0.3f}, 1, kCowPatch);
    body.Ball(c + glm::vec3(sideX, -0.05f, -0.5f), {0.03f, 0.18f, 0.2f}, 1, kCowPatch);
    body.Ball(c + glm::vec3(-sideX, 0.0f, -0.15f), {0.03f, 0.25f, 0.34f}, 1, kCowPatch);
    body.Ball(c + glm::vec3(-sideX, 0.1f, 0.5f), {0.03f, 0.14f, 0.14f}, 1, kCowPatch);
    body.Ball(c + glm::vec3(0.08f, topY, -0.3f), {0.2f, 0.03f, 0.26f}, 1, kCowPatch);
    body.Ball(c + glm::vec3(-0.1f, topY, 0.35f), {0.14f, 0.03f, 0.16f}, 1, kCowPatch);
    // The udder, with four teats.
    const glm::vec3 udder(0.0f, 0.68f, -0.5f);
    body.Ball(udder, {0.17f, 0.11f, 0.15f}, 1, kUdder);
    for (float dx : {-0.07f, 0.07f})
        for (float dz : {-0.06f, 0.06f})
            Tube(body, udder + glm::vec3(dx, -0.11f, dz), 0.09f, {0.018f, 0.018f}, {0.025f, 0.025f}, 4, kUdder);

    const glm::vec3 h(0.0f, 1.5f, 0.86f);
    Rod(head, {0.0f, 1.25f, 0.5f}, h + glm::vec3(0, -0.05f, -0.1f), 0.25f, 0.2f, 8, kCowWhite);  // the neck
    head.Ball(h, {0.24f, 0.25f, 0.28f}, 1, kCowWhite, AboutX(20.0f));
    head.Ball(h + glm::vec3(0.12f, 0.09f, 0.08f), {0.13f, 0.12f, 0.14f}, 1, kCowPatch);  // a patch round one eye
    const glm::vec3 muzzle = h + glm::vec3(0.0f, -0.1f, 0.25f);
    head.Ball(muzzle, {0.19f, 0.14f, 0.12f}, 1, kCowMuzzle);
    for (float side : {1.0f, -1.0f}) {
        head.Ball(muzzle + glm::vec3(side * 0.07f, 0.02f, 0.11f), {0.03f, 0.022f, 0.015f}, 1, kNose);
        Eye(head, h + glm::vec3(side * 0.14f, 0.1f, 0.17f), glm::vec3(0.055f), {side * 0.5f, 0.1f, 1.0f});
        head.Ball(h + glm::vec3(side * 0.29f, 0.08f, -0.06f), {0.13f, 0.05f, 0.07f}, 1, kCowWhite,
                  AboutZ(side * -15.0f));
        const glm::vec3 horn = h + glm::vec3(side * 0.13f, 0.2f, -0.06f);
        Rod(head, horn, horn + glm::vec3(side * 0.11f, 0.18f, 0.0f), 0.04f, 0.012f, 5, kHorn);
    }
    const glm::vec3 root = c + glm::vec3(0.0f, 0.28f, -0.93f);
    Rod(tail, root, root + glm::vec3(0.0f, -0.62f, -0.1f), 0.03f, 0.025f, 5, kCowWhite);
    tail.Ball(root + glm::vec3(0.0f, -0.7f, -0.1f), {0.06f, 0.11f, 0.06f}, 1, kCowPatch);

    Legs legs({0.26f, 0.85f, 0.32f}, {0.26f, 0.85f, -0.7f});
    for (int k = 0; k < 4; ++k) {
        const glm::vec3 hip = legs.hips[k];
        Rod(legs.mesh[k], {hip.x, 0.1f, hip.z}, hip, 0.09f, 0.13f, 6, k % 2 == 0 ? kCowWhite : kCowPatch);
        Tube(legs.mesh[k], {hip.x, 0.06f, hip.z + 0.01f}, 0.12f, {0.1f, 0.11f}, {0.09f, 0.1f}, 6, kHoof);
    }
    const int b = AddPart(m, "body", PartRole::Body, -1, {0.0f, 1.0f, 0.0f}, body);
    AddPart(m, "head", PartRole::Head, b, {0.0f, 1.3f, 0.55f}, head);
    AddPart(m, "tail", PartRole::Tail, b, root, tail);
    AddLegs(m, legs);
    FinishRig(m);
    return m;
}

} // namespace

void AddPeopleModels(ModelCatalog& catalog) {
    catalog.Add("PersonA", [](const ModelRequest&) { return PersonA(); });
    catalog.Add("PersonB", [](const ModelRequest&) { return PersonB(); });
    catalog.Add("PersonC", [](const ModelRequest&) { return PersonC(); });
    catalog.Add("PersonD", [](const ModelRequest&) { return PersonD(); });
    catalog.Add("Catcher", [](const ModelRequest&) { return Catcher(); });
    catalog.Add("Farmer", [](const ModelRequest&) { return Farmer(); });
    catalog.Add("Sheep", [](const ModelRequest&) { return Sheep(); });
    catalog.Add("Rabbit", [](const ModelRequest&) { return Rabbit(); });
    catalog.Add("Cow", [](const ModelRequest&) { return Cow(); });
}

} // namespace render
