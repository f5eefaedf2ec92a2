// The twelve animals a player can be, as rigs: four families built by one
// builder each, the three of a family told apart by colour, proportions and
// one feature of their own. Chunky and a little cartoon: big heads and eyes
// that read from the high play camera on a phone.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "window/core/models/ModelCatalog.h"
#include "window/core/models/Palette.h"
#include "window/core/models/Shapes.h"

namespace render {

namespace {

using shapes::Station;
namespace pal = palette;
using shapes::AboutX;
using shapes::AboutY;

// Belly and Back name sides by number on the assumption of eight, so a change here means changing
// them too.
constexpr int kRound = 8;  // sides of bodies, limbs and tails


// A cartoon eye: a white ball, the pupil (over an iris, when there is one)
// pushed out the way it looks.
void Eye(MeshBuilder& b, glm::vec3 centre, float radius, glm::vec3 gaze, const Paint* iris) {
    // Unit length matters because the offsets below are fractions of the radius. A zero gaze has
    // no direction and must not be passed.
    gaze = glm::normalize(gaze);
    // Turns +z onto the gaze, so that the thin axis of the flattened iris and pupil points the way
    // the eye looks.
    const glm::quat facing(glm::vec3(0, 0, 1), gaze);
    b.Ball(centre, glm::vec3(radius), 1, pal::kEyeWhite);
    if (iris) b.Ball(centre + gaze * (radius * 0.72f), glm::vec3(0.62f, 0.62f, 0.34f) * radius, 1, *iris, facing);
    // The pupil must stand clear of whatever lies under it. Over an iris, which reaches 0.72 +
    // 0.34 = 1.06 radii, it reaches 0.86 + 0.3 = 1.16. On the bare ball it is larger and reaches
    // 1.08.
    const float out = iris ? 0.86f : 0.78f, size = iris ? 0.36f : 0.5f;
    b.Ball(centre + gaze * (radius * out), glm::vec3(size, size, 0.3f) * radius, 1, pal::kPupil, facing);
}

// Both eyes, mirrored: `centre` and `gaze` are the left one's (+x).
void Eyes(MeshBuilder& b, glm::vec3 centre, float radius, glm::vec3 gaze, const Paint* iris = nullptr) {
    // Only x changes sign, in the place and in the gaze, so the two eyes look outwards by the same
    // angle.
    for (float s : {1.0f, -1.0f})
        Eye(b, {s * centre.x, centre.y, centre.z}, radius, {s * gaze.x, gaze.y, gaze.z}, iris);
}

// A block with a flat bottom at `y`, from z0 (back) to z1 (front): half
// widths and heights at each end. Heads, snouts and jaws are made of these.
void Slab(MeshBuilder& b, float y, float z0, float z1, glm::vec2 backHalf, glm::vec2 frontHalf, const Paint& paint,
          bool hangsDown = false) {
    // The y of each "half" pair is the full height at that end, measured from the flat face; only
    // x is a half width.
    const float dir = hangsDown ? -1.0f : 1.0f;
    std::array<glm::vec3, 8> v{};
    // The bits of k pick the corner: 1 is +x, 2 is upper, 4 is front. Block gets the corners in
    // this same order whichever way the slab grows.
    for (int k = 0; k < 8; ++k) {
        const bool front = (k & 4) != 0, upper = (k & 2) != 0;
        const glm::vec2 half = front ? frontHalf : backHalf;
        const float x = (k & 1) ? half.x : -half.x;
        float yy = y;
        // Moves the upper corners of a standing slab or the lower corners of a hanging one. With y
        // = 2 and a height of 0.5, the first spans 2 to 2.5 and the second 1.5 to 2.
        if (upper != hangsDown) yy = y + dir * half.y;
        v[static_cast<std::size_t>(k)] = {x, yy, front ? z1 : z0};
    }
    shapes::Block(b, v, paint);
}

// A row of teeth along both sides of a mouth, pointing down (upper) or up.
void Teeth(MeshBuilder& b, float x0, float x1, float y, float z0, float z1, int count, float length, bool down) {
    for (int k = 0; k < count; ++k) {
        // A single tooth sits halfway along the row, which also avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.5f;
        // x runs from x0 to x1 along with z, so the row follows a mouth that narrows towards the
        // front.
        const float z = z0 + (z1 - z0) * t, x = x0 + (x1 - x0) * t;
        const float w = length * 0.42f, tip = down ? y - length : y + length;
        for (float s : {1.0f, -1.0f})
            shapes::Wedge(b, {s * x, y, z - w}, {s * x, y, z + w}, {s * x, tip, z}, 0.05f, pal::kTooth);
    }
}

// Claws at the front of a foot or hand: `count` across `width`, at `front`.
void Claws(MeshBuilder& b, glm::vec3 front, float width, int count, float length) {
    for (int k = 0; k < count; ++k) {
        // Spreads the claws evenly about front.x: three across 0.38 sit at -0.19, 0 and +0.19. A
        // lone claw is centred.
        const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) - 0.5f : 0.0f;
        const float x = front.x + t * width;
        // The base is an upright edge sunk 0.05 behind the front, so the claw grows out of the
        // foot without a gap; the tip points along +z.
        shapes::Wedge(b, {x, front.y, front.z - 0.05f}, {x, front.y + length * 0.7f, front.z - 0.05f},
                      {x, front.y, front.z + length}, 0.08f, pal::kClaw);
    }
}

// Stations of a body along z, sampled from a few keys at the given z's, so
// that narrow bands can take a stripe's paint.
struct Key {
    // Height of the centre and the half width and half height of the body at z. Keys are listed by
    // rising z.
    float z, y, rx, ry;
};
// Samples the keys by straight-line mixing between neighbours. It needs at least two keys, and
// neighbouring keys at different z, since their distance is a divisor. `bulk` scales the girth
// only, never the height or the place along z.
std::vector<Station> Along(std::span<const Key> keys, std::vector<float> zs, float bulk = 1.0f) {
    std::vector<Station> out;
    for (float z : zs) {
        // The search starts afresh for each z and stops at the last pair of keys, so keys[i + 1]
        // stays in range.
        std::size_t i = 0;
        while (i + 2 < keys.size() && z > keys[i + 1].z) ++i;
        const Key& a = keys[i];
        const Key& c = keys[i + 1];
        // Clamping holds the end keys' values for any z outside them. With keys at -1.05 and
        // -0.45, z = -0.85 gives t = 0.2 / 0.6, a third of the way.
        const float t = std::clamp((z - a.z) / (c.z - a.z), 0.0f, 1.0f);
        auto mix = [t](float p, float q) { return p + (q - p) * t; };
        out.push_back({{0.0f, mix(a.y, c.y), z}, glm::vec2(mix(a.rx, c.rx), mix(a.ry, c.ry)) * bulk});
    }
    return out;
}

// The z's of the keys, with two more for every stripe (its start and end).
std::vector<float> StripedZs(std::span<const Key> keys, std::span<const float> stripes, float width,
                             std::vector<int>& stripeBands) {
    // With no stripes this is just the z's of the keys, and `stripeBands` comes back empty.
    std::vector<float> zs;
    for (const Key& k : keys) zs.push_back(k.z);
    for (float s : stripes) {
        zs.push_back(s);
        zs.push_back(s + width);
    }
    // Band i lies between zs[i] and zs[i + 1], so the numbers below hold only once the list is
    // sorted.
    std::sort(zs.begin(), zs.end());
    stripeBands.clear();
    // A band is a stripe when a stripe's start and end are neighbours in the list. A key falling
    // strictly inside a stripe would split it, and neither half would match, so stripes are placed
    // clear of the keys or touching them. The comparison allows for rounding in s + width.
    for (std::size_t i = 0; i + 1 < zs.size(); ++i)
        for (float s : stripes)
            if (std::abs(zs[i] - s) < 1e-4f && std::abs(zs[i + 1] - (s + width)) < 1e-4f)
                stripeBands.push_back(static_cast<int>(i));
    return zs;
}

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
// Of kRound sides, the two underneath and the ones beside the top.
bool Belly(int side) { return side == 3 || side == 4; }
// With Belly this leaves sides 2 and 5, the flanks, in neither group.
bool Back(int side) { return side == 0 || side == 7 || side == 1 || side == 6; }

// Every builder starts here, then adds its parts, parents before children because a child needs
// the index AddPart returned, and ends with FinishRig. The coat's main colour is kept on the rig
// as its natural colour.
RigModel Start(const char* name, BodyPlan plan, float stride, const Paint& natural) {
    RigModel m;
    m.name = name;
    m.plan = plan;
    m.stride = stride;
    m.naturalColour = natural.colour;
    return m;
}

// ---------------------------------------------------------------------------
// Dinos: upright on two big hind legs, a big head and jaw, a long tail
// balancing it, little arms.

struct Dino {
    // All that tells one dino from another. The measures are factors or lengths fed into the fixed
    // proportions of BuildDino.
    const char* name;
    Paint skin, belly, mark;
    float bulk;         // body girth
    float head;         // head size
    float snout;        // snout added in front of the head
    float snoutWidth;   // of the head's width at the snout's tip
    float arm;          // arm length
    float drop;         // body lowered (to make room for a sail)
    float stride;
    // A sail also brings the bump over the eyes, and a crest also feathers the forearms.
    bool stripes, crest, sickle, sail;
};

// Builds the parts in model space, feet at y = 0 and facing +z. Head, tail and arms hang from the
// body and the jaw from the head, while the legs have no parent, so they do not inherit the body's
// movement. Each pivot is given in the same space as the shapes.
RigModel BuildDino(const Dino& d) {
    RigModel m = Start(d.name, BodyPlan::Biped, d.stride, d.skin);
    // The drop fades out towards the neck: full at the hips, half at the chest, none at the last
    // key. With a drop of 0.4 the back sinks from 1.62 to 1.22 while the neck stays at 2.2, where
    // the head expects it.
    const float by = -d.drop;
    const Key keys[] = {
        {-1.05f, 1.62f + by, 0.5f, 0.55f}, {-0.45f, 1.66f + by, 0.72f, 0.78f}, {0.2f, 1.8f + by, 0.7f, 0.76f},
        {0.72f, 2.02f + by * 0.5f, 0.5f, 0.55f}, {1.05f, 2.2f, 0.36f, 0.4f},
    };
    const float stripeZs[] = {-0.85f, -0.45f, -0.05f, 0.35f};
    std::vector<int> stripeBands;
    // For the raptor the sorted list makes bands 1, 4, 6 and 9 the stripes. The stripe at -0.45
    // starts on a key, so that z appears twice and band 3 has no length.
    const auto zs = d.stripes ? StripedZs(keys, stripeZs, 0.14f, stripeBands) : StripedZs(keys, {}, 0.0f, stripeBands);
    const std::vector<Station> body = Along(keys, zs, d.bulk);

    MeshBuilder torso("body");
    // Stripes take only the back's sides, so they stop at the flanks and the belly keeps its own
    // paint all along.
    shapes::Tube(torso, body, kRound, [&](int band, int side) {
        if (Belly(side)) return d.belly;
        if (d.stripes && Has(stripeBands, band) && Back(side)) return d.mark;
        return d.skin;
    });
    if (d.sail) {
        // A sail along the back, a low arch from the tail's root to the shoulders.
        const float z0 = -1.25f, z1 = 0.85f;
        // `back` is a straight line near the top of the body, rising 0.25 from tail to shoulders,
        // for the sail to stand on.
        auto back = [&](float t) { return 1.62f + by + 0.7f * d.bulk + 0.25f * t; };
        // The power moves the arch's peak towards the tail: t^0.8 is 0.5 at t = 0.42, about z =
        // -0.37. At both ends the sine is near zero and the sail is only 0.04 above the back line.
        auto top = [&](float t) { return back(t) + 0.92f * std::sin(3.14159f * std::pow(t, 0.8f)) + 0.04f; };
        std::vector<glm::vec2> outline;
        for (int k = 0; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.0f;
            outline.push_back({z0 + (z1 - z0) * t, top(t)});
        }
        // The outline closes 0.3 below the back line, so the sail's lower edge is buried in the
        // body.
        outline.push_back({z1, back(1.0f) - 0.3f});
        outline.push_back({z0, back(0.0f) - 0.3f});
        // The outline was drawn with z as its first coordinate, and the turn of -90 degrees lays
        // that coordinate along the model's z.
        shapes::Extrude(torso, outline, 0.12f, glm::vec3(0.0f), d.mark, AboutY(-90.0f));
        // Spines through it.
        for (int k = 1; k < 8; k += 2) {
            // Odd steps only, which gives four spines and leaves the low ends of the sail free of
            // them.
            const float t = static_cast<float>(k) / 8.0f, z = z0 + (z1 - z0) * t;
            shapes::Rod(torso, {0, back(t) - 0.1f, z}, {0, top(t) - 0.02f, z}, 0.06f, 0.03f, 4, d.skin);
        }
    }
    // The pivot has the same z as the hips, -0.3, so the body tips over its legs.
    const int bodyIndex = AddPart(m, "body", PartRole::Body, -1, {0, 1.5f + by, -0.3f}, torso);

    // Head: the skull over a flat palate, the jaw hinged beneath it.
    const float h = d.head;
    // y0 is the mouth line: the skull is built up from it and the jaw down. It ignores the drop.
    // The snout adds plain length, so the Spinosaurus's head ends at 0.78 + 1.32 * 0.82 + 0.55 =
    // 2.41.
    const float y0 = 2.1f, z0 = 0.78f, z1 = z0 + 1.32f * h + d.snout;
    const float backHalf = 0.5f * h, frontHalf = 0.4f * h * d.snoutWidth;
    MeshBuilder head("head");
    Slab(head, y0, z0, z1, {backHalf, 0.7f * h}, {frontHalf, 0.34f * h + 0.05f}, d.skin);
    // The mouth's lining lies a hair below the palate, so that it is not hidden inside the skull.
    head.Box({0, y0 - 0.012f, (z0 + z1) * 0.5f + 0.05f}, {frontHalf * 1.6f, 0.02f, (z1 - z0) * 0.85f}, pal::kMouth);
    // Brows over the eyes and nostrils on the snout.
    const glm::vec3 eye(backHalf * 0.92f, y0 + 0.5f * h, z0 + 0.34f * (z1 - z0) * (d.snout > 0.0f ? 0.7f : 1.0f));
    for (float s : {1.0f, -1.0f}) {
        head.Box({s * eye.x * 0.9f, eye.y + 0.15f * h, eye.z + 0.02f}, {0.3f * h, 0.12f * h, 0.38f * h}, d.skin,
                 AboutX(-12.0f));
        head.Box({s * frontHalf * 0.45f, y0 + 0.34f * h + 0.06f, z1 - 0.08f}, {0.08f, 0.04f, 0.08f}, pal::kNose);
    }
    Eyes(head, eye, 0.2f * h + 0.02f, {0.75f, 0.25f, 0.65f});
    // The row starts almost halfway along the head and narrows with it, kept just inside the
    // skull's sides.
    Teeth(head, backHalf * 0.86f, frontHalf * 0.8f, y0, z0 + 0.45f * (z1 - z0), z1 - 0.1f, d.snout > 0.0f ? 7 : 5,
          0.16f * h, true);
    if (d.crest) {
        // Feathers swept back over the skull and down the neck.
        for (int k = 0; k < 4; ++k) {
            // Each feather sits 0.3 further back and 0.1 lower than the last. On the raptor they
            // run from z = 1.47 to 0.57, the last one behind the skull's back at 0.78 and so over
            // the neck. The two colours alternate.
            const float z = z0 + 0.55f * (z1 - z0) - 0.3f * static_cast<float>(k);
            const float y = y0 + 0.6f * h - 0.1f * static_cast<float>(k);
            shapes::Wedge(head, {0, y - 0.1f, z + 0.1f}, {0, y - 0.1f, z - 0.3f}, {0, y + 0.3f, z - 0.34f}, 0.12f,
                          k % 2 ? d.mark : pal::kRaptorCrest);
        }
    }
    if (d.sail) {
        // A bump over the eyes, as a crocodile's.
        head.Ball({0, y0 + 0.62f * h, eye.z - 0.05f}, {0.22f, 0.14f, 0.3f}, 1, d.skin);
    }
    // The pivot is at the neck. The skull begins at z = 0.78, behind the body's last station at
    // 1.05, so it covers the end of the neck.
    const int headIndex = AddPart(m, "head", PartRole::Head, bodyIndex, {0, 2.15f, 0.9f}, head);

    MeshBuilder jaw("jaw");
    const float jy = y0 - 0.03f;
    // Narrower and shorter than the skull and 0.03 below it, so the closed jaw stays within the
    // head's outline and their flat faces do not coincide.
    Slab(jaw, jy, z0 + 0.05f, z1 - 0.06f, {backHalf * 0.8f, 0.36f * h}, {frontHalf * 0.86f, 0.2f * h}, d.skin, true);
    Slab(jaw, jy - 0.3f * h, z0 + 0.15f, z1 - 0.4f, {backHalf * 0.6f, 0.12f * h}, {frontHalf * 0.6f, 0.05f * h}, d.belly,
         true);
    jaw.Box({0, jy + 0.008f, (z0 + z1) * 0.5f}, {frontHalf * 1.4f, 0.02f, (z1 - z0) * 0.8f}, pal::kMouth);
    // Set further in than the upper row, 0.68 of the back half width against 0.86, so the two rows
    // pass each other when the mouth shuts.
    Teeth(jaw, backHalf * 0.68f, frontHalf * 0.7f, jy, z0 + 0.5f * (z1 - z0), z1 - 0.16f, d.snout > 0.0f ? 6 : 4,
          0.12f * h, false);
    // Hinged near its back end, so that turning it lowers the front. As a child of the head it
    // follows every nod.
    AddPart(m, "jaw", PartRole::Jaw, headIndex, {0, jy, z0 + 0.12f}, jaw);

    // Tail, straight out behind to balance the head.
    MeshBuilder tail("tail");
    const float tb = d.bulk;
    // The tail starts at z = -0.85, inside the body, which ends at -1.05, and is thinner there, so
    // the joint is hidden. The last station has no radius and closes the tip.
    const Station tailStations[] = {
        {{0, 1.62f + by, -0.85f}, glm::vec2(0.48f, 0.52f) * tb}, {{0, 1.55f + by, -1.6f}, glm::vec2(0.34f, 0.36f) * tb},
        {{0, 1.38f + by, -2.35f}, glm::vec2(0.2f, 0.22f) * tb},  {{0, 1.2f + by, -3.0f}, glm::vec2(0.1f, 0.11f) * tb},
        {{0, 1.1f + by, -3.35f}, glm::vec2(0.0f)},
    };
    shapes::Tube(tail, tailStations, kRound, [&](int band, int side) {
        if (Belly(side)) return d.belly;
        // The tail has four bands, of which 1 and 3 are striped.
        if (d.stripes && band % 2 == 1 && Back(side)) return d.mark;
        return d.skin;
    });
    AddPart(m, "tail", PartRole::Tail, bodyIndex, {0, 1.62f + by, -0.85f}, tail);

    // Arms ride the body; legs the ground.
    for (float s : {1.0f, -1.0f}) {
        MeshBuilder arm(s > 0 ? "arm_l" : "arm_r");
        const glm::vec3 shoulder(s * 0.48f * d.bulk, 1.9f + by * 0.6f, 0.72f);
        // Both parts of the arm scale with its length, while its thickness is fixed. Only the step
        // from shoulder to elbow leans outwards, so only that one needs the side's sign.
        const glm::vec3 elbow = shoulder + d.arm * glm::vec3(s * 0.12f, -0.5f, 0.3f);
        const glm::vec3 hand = elbow + d.arm * glm::vec3(0.0f, -0.08f, 0.55f);
        shapes::Rod(arm, shoulder, elbow, 0.14f, 0.1f, 6, d.skin);
        shapes::Rod(arm, elbow, hand, 0.1f, 0.08f, 6, d.skin);
        Claws(arm, hand, 0.1f, 2, 0.12f);
        if (d.crest)
            for (int k = 0; k < 3; ++k) {
                // Three feathers along the forearm, at 0.2, 0.5 and 0.8 of the way to the hand.
                const glm::vec3 p = elbow + (hand - elbow) * (0.2f + 0.3f * static_cast<float>(k));
                shapes::Wedge(arm, p, p + glm::vec3(0, 0.02f, -0.3f), p + glm::vec3(0, -0.3f, -0.1f), 0.06f,
                              pal::kRaptorCrest);
            }
        // Arms take the front legs' roles but hang from the body, as they carry no weight.
        AddPart(m, s > 0 ? "arm_l" : "arm_r", s > 0 ? PartRole::FrontLeft : PartRole::FrontRight, bodyIndex, shoulder,
                arm);
    }
    for (float s : {1.0f, -1.0f}) {
        MeshBuilder leg(s > 0 ? "leg_l" : "leg_r");
        // The leg's thickness follows the bulk by less than half, but its distance from the middle
        // follows it fully. A bulk of 0.74 gives 0.88 of the thickness.
        const float lb = 0.55f + 0.45f * d.bulk, x = s * 0.6f * d.bulk;
        const glm::vec3 hip(x, 1.45f + by * 0.3f, -0.3f);
        leg.Ball({x, 1.25f + by * 0.3f, -0.28f}, glm::vec3(0.38f, 0.58f, 0.52f) * lb, 1, d.skin);
        // Shin and foot ignore the drop: only hip and thigh come down, so the feet stay on the
        // ground. The foot is 0.24 high about y = 0.12, which puts its sole at 0.
        shapes::Rod(leg, {x, 0.95f, -0.45f}, {x, 0.22f, -0.52f}, 0.26f * lb, 0.16f * lb, 6, d.skin);
        shapes::TaperedBox(leg, {x, 0.12f, -0.22f}, glm::vec2(0.5f, 0.85f) * lb, glm::vec2(0.38f, 0.6f) * lb, 0.24f,
                           d.skin);
        // The foot's front edge: its centre at -0.22 plus about half its depth of 0.85 * lb, so
        // the claws keep to it at any size.
        const float toe = -0.22f + 0.42f * lb;
        Claws(leg, {x, 0.02f, toe}, 0.34f * lb, 3, 0.2f);
        if (d.sickle) {
            // The raised killing claw on the inside toe.
            const float xi = x - s * 0.16f * lb;
            shapes::Wedge(leg, {xi, 0.16f, toe - 0.3f}, {xi, 0.5f, toe - 0.15f}, {xi, 0.22f, toe - 0.05f}, 0.09f,
                          pal::kClaw);
            // The second wedge starts at the top of the first and runs forward and down, which
            // makes the hook.
            shapes::Wedge(leg, {xi, 0.5f, toe - 0.15f}, {xi, 0.42f, toe + 0.08f}, {xi, 0.3f, toe - 0.05f}, 0.09f,
                          pal::kClaw);
        }
        AddPart(m, s > 0 ? "leg_l" : "leg_r", s > 0 ? PartRole::HindLeft : PartRole::HindRight, -1, hip, leg);
    }
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// Bears: chunky on four thick legs, round ears, a muzzle with a black nose.

struct Bear {
    const char* name;
    // `tips` shows only on a bear with a hump.
    Paint fur, muzzle, tips;
    float headZ, headY;   // head centre
    glm::vec3 headRadii;
    float muzzleLength;
    float ear;            // ear radius
    // Any value above 0 also switches on the tipped coat and ears.
    float hump;           // shoulder hump height, 0 for none
    float girth;          // of the body and legs
    float stride;
};

// The same scheme as the dinos, but all four legs are without a parent, and the ears are parts of
// their own on the head.
RigModel BuildBear(const Bear& d) {
    RigModel m = Start(d.name, BodyPlan::Quadruped, d.stride, d.fur);
    // The last key follows the head, so the neck reaches it wherever it is put. Its z must stay
    // above 1.15 to keep the keys in order, which asks for a headZ over 1.4; the smallest in use,
    // 1.62, gives 1.37.
    const Key keys[] = {
        {-1.6f, 1.4f, 0.5f, 0.45f},  {-1.3f, 1.45f, 0.98f, 0.92f}, {-0.3f, 1.52f, 1.08f, 1.0f},
        {0.6f, 1.62f, 1.02f, 1.0f},  {1.15f, 1.74f, 0.78f, 0.8f},  {d.headZ - 0.25f, d.headY - 0.1f, 0.45f, 0.45f},
    };
    std::vector<int> none;
    MeshBuilder torso("body");
    const bool tipped = d.hump > 0.0f;
    shapes::Tube(torso, Along(keys, StripedZs(keys, {}, 0.0f, none), d.girth), kRound, [&](int band, int side) {
        // Band 0, the rump, keeps the plain fur.
        if (tipped && Back(side) && band >= 1) return d.tips;
        return d.fur;
    });
    if (tipped) {
        // The hump's factor changes only the height. At 1.0 the fur ball tops out at 2.8 and the
        // tipped one at 2.87, so the lighter hair shows over the darker.
        torso.Ball({0, 2.2f, 0.5f}, {0.8f, 0.6f * d.hump, 0.72f}, 1, d.fur);
        torso.Ball({0, 2.45f, 0.45f}, {0.62f, 0.42f * d.hump, 0.56f}, 1, d.tips);
    }
    const int bodyIndex = AddPart(m, "body", PartRole::Body, -1, {0, 1.6f, 0}, torso);

    const glm::vec3 c(0, d.headY, d.headZ);
    const glm::vec3 r = d.headRadii;
    MeshBuilder head("head");
    head.Ball(c, r, 1, d.fur);
    head.Ball(c + glm::vec3(0, -0.08f, -0.15f), glm::vec3(r.x * 1.08f, r.y * 0.8f, r.z * 0.8f), 1, d.fur);  // cheeks
    // The muzzle starts inside the skull, at 0.45 of its depth, which hides its square back end.
    const float mz0 = c.z + r.z * 0.45f, mz1 = mz0 + d.muzzleLength;
    // The mouth line, for the muzzle above and the jaw below.
    const float my = c.y - r.y * 0.42f;
    Slab(head, my, mz0, mz1, {0.34f, 0.34f}, {0.27f, 0.22f}, d.muzzle);
    head.Ball({0, my + 0.24f, mz1 - 0.02f}, {0.15f, 0.1f, 0.1f}, 1, pal::kNose);
    head.Box({0, my - 0.012f, (mz0 + mz1) * 0.5f}, {0.4f, 0.02f, d.muzzleLength * 0.8f}, pal::kMouth);
    for (float s : {1.0f, -1.0f})
        shapes::Wedge(head, {s * 0.2f, my, mz1 - 0.16f}, {s * 0.2f, my, mz1 - 0.06f}, {s * 0.2f, my - 0.12f, mz1 - 0.1f},
                      0.05f, pal::kTooth);
    Eyes(head, {r.x * 0.48f, c.y + r.y * 0.32f, c.z + r.z * 0.78f}, 0.18f, {0.45f, 0.2f, 1.0f});
    const int headIndex = AddPart(m, "head", PartRole::Head, bodyIndex, {0, d.headY - 0.1f, d.headZ - 0.45f}, head);

    MeshBuilder jaw("jaw");
    Slab(jaw, my - 0.03f, mz0 - 0.05f, mz1 - 0.05f, {0.3f, 0.2f}, {0.23f, 0.12f}, d.muzzle, true);
    jaw.Box({0, my - 0.022f, (mz0 + mz1) * 0.5f}, {0.34f, 0.02f, d.muzzleLength * 0.75f}, pal::kMouth);
    // The lower teeth end just behind the two upper fangs and a little further in, so they do not
    // run through each other.
    Teeth(jaw, 0.17f, 0.16f, my - 0.03f, mz1 - 0.3f, mz1 - 0.14f, 2, 0.09f, false);
    AddPart(m, "jaw", PartRole::Jaw, headIndex, {0, my - 0.03f, mz0}, jaw);

    for (float s : {1.0f, -1.0f}) {
        MeshBuilder ear(s > 0 ? "ear_l" : "ear_r");
        // The base sits on the skull and is also the pivot, so the ear turns about its foot, not
        // its middle.
        const glm::vec3 base(s * r.x * 0.62f, c.y + r.y * 0.68f, c.z - r.z * 0.15f);
        ear.Ball(base + glm::vec3(s * 0.05f, d.ear * 0.7f, 0), {d.ear, d.ear, d.ear * 0.45f}, 1, tipped ? d.tips : d.fur);
        // The inner ear reaches 0.3 + 0.25 = 0.55 of the ear's radius forward against 0.45 for the
        // outer one, so it shows from the front only.
        ear.Ball(base + glm::vec3(s * 0.05f, d.ear * 0.7f, d.ear * 0.3f), {d.ear * 0.6f, d.ear * 0.6f, d.ear * 0.25f}, 1,
                 d.muzzle);
        AddPart(m, s > 0 ? "ear_l" : "ear_r", PartRole::Ear, headIndex, base, ear);
    }

    MeshBuilder tail("tail");
    tail.Ball({0, 1.72f, -1.6f}, {0.2f, 0.2f, 0.18f}, 1, d.fur);
    AddPart(m, "tail", PartRole::Tail, bodyIndex, {0, 1.7f, -1.5f}, tail);

    // `thick` sets the top of the leg alone. Hind legs get 1.15 there for heavier haunches, yet
    // end in the same shins as the front ones.
    struct Limb {
        const char* name;
        PartRole role;
        float x, z, thick;
    };
    const Limb limbs[] = {
        {"leg_fl", PartRole::FrontLeft, 0.62f * d.girth, 0.75f, d.girth},
        {"leg_fr", PartRole::FrontRight, -0.62f * d.girth, 0.75f, d.girth},
        {"leg_hl", PartRole::HindLeft, 0.64f * d.girth, -0.95f, 1.15f * d.girth},
        {"leg_hr", PartRole::HindRight, -0.64f * d.girth, -0.95f, 1.15f * d.girth},
    };
    for (const Limb& l : limbs) {
        MeshBuilder leg(l.name);
        const Station st[] = {
            {{l.x, 1.55f, l.z}, glm::vec2(0.42f * l.thick)},
            {{l.x * 1.03f, 0.8f, l.z + 0.02f}, glm::vec2(0.34f * d.girth)},
            {{l.x * 1.03f, 0.22f, l.z + 0.05f}, glm::vec2(0.32f * d.girth)},
        };
        shapes::Tube(leg, st, kRound, d.fur, glm::vec3(0, 0, 1));
        shapes::TaperedBox(leg, {l.x * 1.03f, 0.12f, l.z + 0.14f}, {0.64f, 0.8f}, {0.56f, 0.62f}, 0.24f, d.fur);
        // The foot has a fixed size whatever the girth. Its front edge is 0.14 + 0.4 = 0.54 ahead
        // of the leg, which is where the claws start.
        Claws(leg, {l.x * 1.03f, 0.02f, l.z + 0.54f}, 0.38f, 3, 0.14f);
        AddPart(m, l.name, l.role, -1, {l.x, 1.45f, l.z}, leg);
    }
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// Gorillas: on their knuckles, long thick arms from big shoulders, a small
// head with a flat dark face under a heavy brow.

struct Gorilla {
    // `saddle` is used only with `saddleBack`; the other gorillas repeat their fur there.
    const char* name;
    Paint fur, saddle;
    float bulk;       // torso and arms
    bool saddleBack;  // the silver back
    bool shaggy;      // long hair on the arms and shoulders
    // Wearing the crown also takes the crest off the skull and sets the head 0.1 lower.
    bool crown;
    float stride;
};

// The arms are the front legs here: they reach the ground and have no parent, unlike the dinos'
// arms, which ride the body.
RigModel BuildGorilla(const Gorilla& d) {
    RigModel m = Start(d.name, BodyPlan::Knuckles, d.stride, d.fur);
    const float k = d.bulk;
    // The back climbs from the rump at 1.2 to the shoulders at 2.12. Bulk widens the stations but
    // leaves them where they are.
    const Station body[] = {
        {{0, 1.2f, -1.0f}, glm::vec2(0.5f, 0.45f) * k},   {{0, 1.35f, -0.7f}, glm::vec2(0.75f, 0.68f) * k},
        {{0, 1.7f, -0.2f}, glm::vec2(0.88f, 0.8f) * k},   {{0, 2.0f, 0.3f}, glm::vec2(1.0f, 0.78f) * k},
        {{0, 2.12f, 0.72f}, glm::vec2(0.62f, 0.5f) * k},  {{0, 2.15f, 0.9f}, glm::vec2(0.3f, 0.26f) * k},
    };
    MeshBuilder torso("body");
    shapes::Tube(torso, body, kRound, [&](int band, int side) {
        // Bands 1 and 2 run from z = -0.7 to 0.3, the back between rump and shoulders.
        if (d.saddleBack && (band == 1 || band == 2) && Back(side)) return d.saddle;
        return d.fur;
    });
    // These balls lie around the arms' pivots, so the tops of the arms stay covered as they swing.
    for (float s : {1.0f, -1.0f}) torso.Ball({s * 0.88f * k, 2.1f, 0.42f}, glm::vec3(0.5f * k), 1, d.fur);  // shoulders
    torso.Ball({0, 1.75f, 0.6f}, glm::vec3(0.7f, 0.45f, 0.3f) * k, 1, pal::kGorillaSkin);                     // chest
    if (d.shaggy)
        // Long hair hanging from the flanks.
        for (int t = 0; t < 5; ++t) {
            // Each tuft is 0.28 further forward and 0.14 higher than the last, following the slope
            // of the back.
            const float z = -0.75f + 0.28f * static_cast<float>(t), y = 1.45f + 0.14f * static_cast<float>(t);
            const float x = 0.72f + 0.05f * static_cast<float>(t);
            for (float s : {1.0f, -1.0f})
                shapes::Wedge(torso, {s * x, y + 0.1f, z + 0.16f}, {s * x, y + 0.1f, z - 0.16f},
                              {s * (x + 0.08f), y - 0.5f, z - 0.12f}, 0.14f, d.fur);
        }
    const int bodyIndex = AddPart(m, "body", PartRole::Body, -1, {0, 1.3f, -0.7f}, torso);

    // Head: small, forward and low between the shoulders.
    const glm::vec3 c(0, d.crown ? 2.28f : 2.38f, 1.22f);
    MeshBuilder head("head");
    head.Ball(c, {0.44f, 0.44f, 0.42f}, 1, d.fur);
    if (!d.crown) head.Ball(c + glm::vec3(0, 0.28f, -0.1f), {0.26f, 0.26f, 0.3f}, 1, d.fur);  // the male's crest
    shapes::TaperedBox(head, c + glm::vec3(0, -0.05f, 0.33f), {0.56f, 0.22f}, {0.64f, 0.2f}, 0.46f, pal::kGorillaSkin);
    head.Box(c + glm::vec3(0, 0.2f, 0.42f), {0.74f, 0.13f, 0.2f}, pal::kGorillaSkin, AboutX(-8.0f));  // brow
    Eyes(head, {0.16f, c.y + 0.08f, c.z + 0.44f}, 0.15f, {0.3f, 0.1f, 1.0f});
    // As on the bears, one mouth line and one pair of z's place muzzle, lining, teeth and jaw, so
    // moving the head moves them all.
    const float my = c.y - 0.28f, mz0 = c.z + 0.22f, mz1 = c.z + 0.62f;
    Slab(head, my, mz0, mz1, {0.3f, 0.2f}, {0.26f, 0.14f}, pal::kGorillaSkin);
    head.Ball({0, my + 0.14f, mz1 - 0.02f}, {0.17f, 0.08f, 0.06f}, 1, pal::kNose);
    head.Box({0, my - 0.012f, (mz0 + mz1) * 0.5f}, {0.4f, 0.02f, 0.3f}, pal::kMouth);
    Teeth(head, 0.2f, 0.16f, my, mz1 - 0.22f, mz1 - 0.08f, 2, 0.08f, true);
    if (d.crown) {
        // A gold crown, three points to a side.
        std::vector<glm::vec2> outline;
        // Every round adds a valley and then a peak, walking left to right from x = -0.36. The
        // three corners after the loop end the last slope and come back along the bottom.
        for (int p = 0; p < 3; ++p) {
            const float x0 = -0.36f + 0.24f * static_cast<float>(p);
            outline.push_back({x0, 0.06f});
            outline.push_back({x0 + 0.12f, 0.28f});
        }
        outline.push_back({0.36f, 0.0f});
        outline.push_back({0.36f, -0.12f});
        outline.push_back({-0.36f, -0.12f});
        // Each plate is pushed out 0.33 and turned by the same angle. Being 0.36 wide to either
        // side, neighbours meet at the corners and close the ring.
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const glm::quat turn = AboutY(a);
            shapes::Extrude(head, outline, 0.08f, c + glm::vec3(0, 0.32f, 0) + turn * glm::vec3(0, 0, 0.33f),
                            pal::kCrownGold, turn);
        }
        // One jewel on each plate, pushed out a little further than the plate itself so that it
        // shows.
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
            head.Ball(c + glm::vec3(0, 0.28f, 0) + AboutY(a) * glm::vec3(0, 0, 0.37f), glm::vec3(0.06f), 0, pal::kCrownJewel);
    }
    const int headIndex = AddPart(m, "head", PartRole::Head, bodyIndex, {0, 2.2f, 0.85f}, head);

    MeshBuilder jaw("jaw");
    Slab(jaw, my - 0.03f, mz0, mz1 - 0.04f, {0.28f, 0.2f}, {0.22f, 0.12f}, pal::kGorillaSkin, true);
    jaw.Box({0, my - 0.022f, (mz0 + mz1) * 0.5f}, {0.34f, 0.02f, 0.26f}, pal::kMouth);
    Teeth(jaw, 0.17f, 0.14f, my - 0.03f, mz1 - 0.24f, mz1 - 0.1f, 2, 0.07f, false);
    AddPart(m, "jaw", PartRole::Jaw, headIndex, {0, my - 0.03f, mz0}, jaw);

    // A tuft of fur at the rump is all the tail an ape has.
    MeshBuilder tail("tail");
    tail.Ball({0, 1.25f, -1.05f}, glm::vec3(0.22f, 0.2f, 0.14f) * k, 1, d.fur);
    // Still a part with the tail's role, so an ape's rig has one as the other animals' do.
    AddPart(m, "tail", PartRole::Tail, bodyIndex, {0, 1.25f, -0.98f}, tail);

    for (float s : {1.0f, -1.0f}) {
        MeshBuilder arm(s > 0 ? "arm_l" : "arm_r");
        const float x = s * 0.95f * k;
        // The arm narrows at the elbow, swells again to 0.38 in the forearm and thins to the
        // wrist.
        const Station st[] = {
            {{x, 2.15f, 0.42f}, glm::vec2(0.4f * k)},
            {{x * 1.08f, 1.2f, 0.66f}, glm::vec2(0.3f * k)},
            {{x * 1.1f, 0.8f, 0.74f}, glm::vec2(0.38f * k)},
            {{x * 1.1f, 0.34f, 0.8f}, glm::vec2(0.28f * k)},
        };
        shapes::Tube(arm, st, kRound, d.fur, glm::vec3(0, 0, 1));
        // The fist is 0.32 high about y = 0.16, so the knuckles rest on the ground.
        shapes::TaperedBox(arm, {x * 1.1f, 0.16f, 0.84f}, glm::vec2(0.5f, 0.5f) * k, glm::vec2(0.44f, 0.4f) * k, 0.32f,
                           pal::kGorillaSkin);
        if (d.shaggy)
            for (int t = 0; t < 4; ++t) {
                // Four steps down the arm, each 0.35 lower and slightly forward as the arm leans.
                // Every step has one lock on the outside and one behind.
                const glm::vec3 p(x * (1.0f + 0.03f * static_cast<float>(t)), 1.95f - 0.35f * static_cast<float>(t),
                                  0.35f + 0.1f * static_cast<float>(t));
                shapes::Wedge(arm, p + glm::vec3(s * 0.2f, 0.1f, 0), p + glm::vec3(s * 0.2f, -0.3f, 0),
                              p + glm::vec3(s * 0.32f, -0.42f, -0.32f), 0.14f, d.fur);
                shapes::Wedge(arm, p + glm::vec3(0, 0.1f, -0.22f), p + glm::vec3(0, -0.3f, -0.22f),
                              p + glm::vec3(s * 0.05f, -0.45f, -0.5f), 0.14f, d.fur);
            }
        AddPart(m, s > 0 ? "arm_l" : "arm_r", s > 0 ? PartRole::FrontLeft : PartRole::FrontRight, -1, {x, 2.1f, 0.42f},
                arm);
    }
    for (float s : {1.0f, -1.0f}) {
        MeshBuilder leg(s > 0 ? "leg_l" : "leg_r");
        const float x = s * 0.55f * k;
        // The knee, at z = -0.5, is ahead of both hip and ankle, which gives the crouch.
        const Station st[] = {
            {{x, 1.25f, -0.75f}, glm::vec2(0.42f)},
            {{x * 1.12f, 0.62f, -0.5f}, glm::vec2(0.32f)},
            {{x * 1.12f, 0.2f, -0.68f}, glm::vec2(0.24f)},
        };
        shapes::Tube(leg, st, kRound, d.fur, glm::vec3(0, 0, 1));
        shapes::TaperedBox(leg, {x * 1.12f, 0.1f, -0.52f}, {0.44f, 0.66f}, {0.36f, 0.5f}, 0.2f, pal::kGorillaSkin);
        AddPart(m, s > 0 ? "leg_l" : "leg_r", s > 0 ? PartRole::HindLeft : PartRole::HindRight, -1, {x, 1.15f, -0.75f},
                leg);
    }
    FinishRig(m);
    return m;
}

// ---------------------------------------------------------------------------
// Tigers: long and low, stripes across the back, ears, a white muzzle, a long
// tail.

struct Tiger {
    const char* name;
    Paint fur, stripe;
    // Null for plain eyes with a larger pupil. It is not owned, so the paint must outlive every
    // copy of this description.
    const Paint* iris;
    // Zero also leaves out the stripes on the head and tail.
    int stripes;       // across the back
    // Below 0.5 the tail is a stub of fixed size, and the value itself is no longer used.
    float tail;        // length of the tail, 1 for a full one
    bool fangs;
    float bulk;
    float stride;
};

// The stripe count drives the body, head and tail together, and the rest is the common four-legged
// scheme with ears.
RigModel BuildTiger(const Tiger& d) {
    RigModel m = Start(d.name, BodyPlan::Quadruped, d.stride, d.fur);
    const Paint& white = pal::kTigerWhite;
    const Key keys[] = {
        {-1.8f, 1.24f, 0.4f, 0.4f}, {-1.55f, 1.26f, 0.64f, 0.6f}, {-0.6f, 1.2f, 0.62f, 0.55f},
        {0.4f, 1.3f, 0.7f, 0.64f}, {1.0f, 1.46f, 0.62f, 0.6f},  {1.4f, 1.66f, 0.42f, 0.44f},
    };
    std::vector<float> stripeZs;
    // Stripes start every 0.42 from z = -1.42. Six of them end at 0.68 + 0.14 = 0.82, before the
    // neck.
    for (int k = 0; k < d.stripes; ++k) stripeZs.push_back(-1.42f + 0.42f * static_cast<float>(k));
    std::vector<int> stripeBands;
    const auto zs = StripedZs(keys, stripeZs, 0.14f, stripeBands);
    MeshBuilder torso("body");
    shapes::Tube(torso, Along(keys, zs, d.bulk), kRound, [&](int band, int side) {
        if (Belly(side)) return white;
        if (Has(stripeBands, band) && side != 3 && side != 4 && side != 2 && side != 5) return d.stripe;
        // Only stripes on even bands run on down the flanks. With six stripes the bands are 2, 4,
        // 7, 9, 11 and 14, so the first, second and last are long, which breaks up the pattern.
        if (Has(stripeBands, band) && (side == 2 || side == 5) && band % 2 == 0) return d.stripe;
        return d.fur;
    });
    const int bodyIndex = AddPart(m, "body", PartRole::Body, -1, {0, 1.3f, -0.2f}, torso);

    const glm::vec3 c(0, 2.05f, 1.62f);
    MeshBuilder head("head");
    // The head's size follows the bulk but its centre does not, and the face below is placed from
    // that centre.
    head.Ball(c, glm::vec3(0.68f, 0.58f, 0.6f) * d.bulk, 1, d.fur);
    for (float s : {1.0f, -1.0f}) head.Ball(c + glm::vec3(s * 0.4f, -0.22f, 0.1f), {0.3f, 0.24f, 0.26f}, 1, white);  // ruff
    // Forehead stripes, and one down each cheek.
    if (d.stripes > 0) {
        head.Box(c + glm::vec3(0, 0.5f, 0.12f), {0.08f, 0.05f, 0.32f}, d.stripe, AboutX(20.0f));
        for (float s : {1.0f, -1.0f}) {
            head.Box(c + glm::vec3(s * 0.2f, 0.45f, 0.18f), {0.06f, 0.05f, 0.26f}, d.stripe, AboutX(25.0f));
            head.Box(c + glm::vec3(s * 0.6f, 0.0f, 0.0f), {0.06f, 0.26f, 0.07f}, d.stripe);
        }
    }
    const float my = 1.84f, mz0 = c.z + 0.22f, mz1 = c.z + 0.66f;
    Slab(head, my, mz0, mz1, {0.32f, 0.24f}, {0.25f, 0.16f}, white);
    shapes::Wedge(head, {-0.11f, my + 0.16f, mz1 + 0.01f}, {0.11f, my + 0.16f, mz1 + 0.01f}, {0, my + 0.06f, mz1 + 0.01f},
                  0.06f, pal::kNose);
    head.Box({0, my + 0.19f, mz1 - 0.03f}, {0.22f, 0.05f, 0.1f}, pal::kNose);
    head.Box({0, my - 0.012f, (mz0 + mz1) * 0.5f}, {0.4f, 0.02f, 0.34f}, pal::kMouth);
    if (d.fangs) {
        // Sabres: long, past the chin even with the mouth shut.
        for (float s : {1.0f, -1.0f}) {
            // The tips are 0.5 below the mouth line, while the jaw reaches only 0.03 + 0.18 = 0.21
            // below it.
            shapes::Wedge(head, {s * 0.17f, my + 0.02f, mz1 - 0.2f}, {s * 0.17f, my + 0.02f, mz1 - 0.04f},
                          {s * 0.19f, my - 0.5f, mz1 - 0.14f}, 0.07f, pal::kSaberFang);
        }
    } else {
        // With a count of one and equal z's this is a single fang on each side.
        Teeth(head, 0.16f, 0.16f, my, mz1 - 0.12f, mz1 - 0.12f, 1, 0.13f, true);
    }
    Eyes(head, {0.26f, c.y + 0.14f, c.z + 0.44f}, 0.15f, {0.35f, 0.15f, 1.0f}, d.iris);
    const int headIndex = AddPart(m, "head", PartRole::Head, bodyIndex, {0, 1.85f, 1.2f}, head);

    MeshBuilder jaw("jaw");
    Slab(jaw, my - 0.03f, mz0, mz1 - 0.05f, {0.27f, 0.18f}, {0.2f, 0.12f}, white, true);
    jaw.Box({0, my - 0.022f, (mz0 + mz1) * 0.5f}, {0.32f, 0.02f, 0.3f}, pal::kMouth);
    Teeth(jaw, 0.14f, 0.13f, my - 0.03f, mz1 - 0.24f, mz1 - 0.12f, 2, 0.08f, false);
    AddPart(m, "jaw", PartRole::Jaw, headIndex, {0, my - 0.03f, mz0}, jaw);

    for (float s : {1.0f, -1.0f}) {
        MeshBuilder ear(s > 0 ? "ear_l" : "ear_r");
        const glm::vec3 base = c + glm::vec3(s * 0.36f, 0.38f, -0.12f);
        // Multiplying by s mirrors the wedge, and the tip leans 0.06 outwards on both sides.
        shapes::Wedge(ear, base + glm::vec3(-s * 0.16f, -0.04f, 0), base + glm::vec3(s * 0.16f, -0.04f, 0),
                      base + glm::vec3(s * 0.06f, 0.3f, -0.04f), 0.09f, d.fur);
        shapes::Wedge(ear, base + glm::vec3(-s * 0.09f, 0.0f, 0.05f), base + glm::vec3(s * 0.1f, 0.0f, 0.05f),
                      base + glm::vec3(s * 0.05f, 0.2f, 0.02f), 0.03f, white);
        AddPart(m, s > 0 ? "ear_l" : "ear_r", PartRole::Ear, headIndex, base, ear);
    }

    MeshBuilder tail("tail");
    std::vector<Station> tailStations;
    const float t = d.tail;
    tailStations.push_back({{0, 1.62f, -1.65f}, glm::vec2(0.16f)});
    if (t >= 0.5f) {
        for (int k = 1; k <= 8; ++k) {
            const float u = static_cast<float>(k) / 8.0f;
            // The sine makes the tail sag and the square lifts its end: 1.62 at the root, 1.24
            // halfway, 1.76 at the last step. The tail's length stretches z only, so a shorter one
            // sags just as deep.
            const float y = 1.62f - 0.5f * std::sin(u * 2.6f) + 0.4f * u * u;
            tailStations.push_back({{0, y, -1.65f - 2.0f * u * t}, glm::vec2(0.15f - 0.05f * u)});
        }
        // A last station without radius closes the tip, placed from the one before it so that it
        // follows any change to the curve.
        tailStations.push_back({{0, tailStations.back().centre.y + 0.05f, tailStations.back().centre.z - 0.08f},
                                glm::vec2(0.0f)});
    } else {
        tailStations.push_back({{0, 1.56f, -1.95f}, glm::vec2(0.13f)});
        tailStations.push_back({{0, 1.54f, -2.05f}, glm::vec2(0.0f)});
    }
    const int tailBands = static_cast<int>(tailStations.size()) - 1;
    shapes::Tube(tail, tailStations, 6, [&](int band, int) {
        // A full tail has ten stations and so nine bands: 7 and 8 make the dark tip, and the odd
        // ones before them the rings.
        if (d.stripes > 0 && band >= tailBands - 2) return d.stripe;  // the dark tip
        if (d.stripes > 0 && band % 2 == 1) return d.stripe;
        return d.fur;
    });
    AddPart(m, "tail", PartRole::Tail, bodyIndex, {0, 1.62f, -1.65f}, tail);

    struct Limb {
        const char* name;
        PartRole role;
        float x, z;
        bool hind;
    };
    const Limb limbs[] = {
        {"leg_fl", PartRole::FrontLeft, 0.42f, 0.85f, false},
        {"leg_fr", PartRole::FrontRight, -0.42f, 0.85f, false},
        {"leg_hl", PartRole::HindLeft, 0.44f, -1.3f, true},
        {"leg_hr", PartRole::HindRight, -0.44f, -1.3f, true},
    };
    for (const Limb& l : limbs) {
        MeshBuilder leg(l.name);
        const float x = l.x * d.bulk;
        // Both shapes are laid out and one is picked below through a span, since the arrays differ
        // in length.
        const Station front[] = {
            {{x, 1.25f, l.z}, glm::vec2(0.34f * d.bulk)},
            {{x * 1.04f, 0.65f, l.z + 0.05f}, glm::vec2(0.25f * d.bulk)},
            {{x * 1.04f, 0.16f, l.z + 0.08f}, glm::vec2(0.22f * d.bulk)},
        };
        // The extra station is the hock, set back 0.25 at a height of 0.55 before the leg comes
        // forward again to the paw.
        const Station hind[] = {
            {{x, 1.3f, l.z}, glm::vec2(0.44f * d.bulk)},
            {{x * 1.04f, 0.85f, l.z - 0.05f}, glm::vec2(0.33f * d.bulk)},
            {{x * 1.04f, 0.55f, l.z - 0.25f}, glm::vec2(0.22f * d.bulk)},
            {{x * 1.04f, 0.16f, l.z - 0.1f}, glm::vec2(0.21f * d.bulk)},
        };
        shapes::Tube(leg, l.hind ? std::span<const Station>(hind) : std::span<const Station>(front), kRound, d.fur,
                     glm::vec3(0, 0, 1));
        leg.Ball({x * 1.04f, 0.12f, l.z + 0.12f}, glm::vec3(0.28f, 0.12f, 0.33f) * d.bulk, 1, d.fur);
        AddPart(m, l.name, l.role, -1, {x, 1.2f, l.z}, leg);
    }
    FinishRig(m);
    return m;
}

} // namespace

// Registers each animal under its name with a function that builds its rig on demand. The tables
// are filled by position, so a new field must be added to every row in the struct's order.
void AddAnimalModels(ModelCatalog& catalog) {
    using namespace palette;
    // Dinos: name, skin, belly, mark; bulk, head, snout, snout width, arm, drop, stride; stripes, crest, sickle, sail.
    const Dino dinos[] = {
        {"TRex", kDinoGreen, kDinoBelly, kDinoBelly, 1.0f, 1.12f, 0.0f, 0.85f, 0.42f, 0.0f, 3.2f, false, false, false,
         false},
        {"Raptor", kRaptorOrange, kDinoBelly, kRaptorStripe, 0.74f, 0.86f, 0.12f, 0.7f, 0.85f, 0.0f, 3.6f, true, true,
         true, false},
        {"Spinosaurus", kSpinoBlue, kDinoBelly, kSpinoSail, 0.92f, 0.82f, 0.55f, 0.5f, 0.75f, 0.4f, 3.2f, false, false,
         false, true},
    };
    // The description is captured by value, because the table is gone once this function returns.
    // The request is ignored: an animal is built the same way each time.
    for (const Dino& d : dinos) catalog.Add(d.name, [d](const ModelRequest&) { return BuildDino(d); });

    // Bears: name, fur, muzzle, tips; head z and y, head radii, muzzle length, ear, hump, girth, stride.
    const Bear bears[] = {
        {"BrownBear", kBrownBear, kBearMuzzle, kBrownBear, 1.62f, 2.08f, {0.76f, 0.68f, 0.66f}, 0.42f, 0.24f, 0.0f, 1.0f, 2.6f},
        {"PolarBear", kPolarWhite, kPolarWhite, kPolarWhite, 1.8f, 2.05f, {0.6f, 0.56f, 0.72f}, 0.5f, 0.17f, 0.0f, 0.92f, 2.8f},
        {"Grizzly", kGrizzly, kGrizzlyTips, kGrizzlyTips, 1.62f, 2.08f, {0.76f, 0.68f, 0.66f}, 0.4f, 0.22f, 1.0f, 1.1f, 2.6f},
    };
    for (const Bear& d : bears) catalog.Add(d.name, [d](const ModelRequest&) { return BuildBear(d); });

    // Gorillas: name, fur, saddle; bulk, saddle back, shaggy, crown, stride.
    const Gorilla gorillas[] = {
        {"Silverback", kGorillaBlack, kGorillaSilver, 1.0f, true, false, false, 2.6f},
        {"MountainGorilla", kMountainGorilla, kMountainGorilla, 0.96f, false, true, false, 2.5f},
        {"KingGorilla", kKingBrown, kKingBrown, 1.14f, false, false, true, 2.8f},
    };
    for (const Gorilla& d : gorillas) catalog.Add(d.name, [d](const ModelRequest&) { return BuildGorilla(d); });

    // Tigers: name, fur, stripe, iris; stripes, tail, fangs, bulk, stride.
    static constexpr Paint kBlueIris = kEyeBlue;
    // Copying a Tiger copies only the pointer to its iris, so the blue paint is static to stay
    // valid for the captured copies.
    const Tiger tigers[] = {
        {"BengalTiger", kTigerOrange, kTigerStripe, nullptr, 6, 1.0f, false, 1.0f, 3.0f},
        {"WhiteTiger", kTigerWhite, kWhiteTigerStripe, &kBlueIris, 6, 1.0f, false, 0.94f, 3.1f},
        {"Sabertooth", kSaberTan, kSaberTan, nullptr, 0, 0.3f, true, 1.1f, 2.9f},
    };
    for (const Tiger& d : tigers) catalog.Add(d.name, [d](const ModelRequest&) { return BuildTiger(d); });
}

} // namespace render
