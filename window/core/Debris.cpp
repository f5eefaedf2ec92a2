/*
 * Notices things that leave the scene and draws them falling apart. Update compares the object ids
 * in this frame's items with those of the frame before; one that is gone, within a size range and
 * not hidden, is broken up by its model's plan, or bursts into loose bits if it had no model. It
 * then steps bits and wrecks by dt and drops the expired ones, and AppendTo adds what remains to
 * the items to draw. The table of seen objects indexes into the stored copy of last frame's items,
 * so the two must be replaced together.
 */
#include "window/core/Debris.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "window/core/models/RigModel.h"

namespace render {

namespace {
constexpr float kGravity = 18.0f;  // units/s^2: bits fall faster than things do, which reads as heavy
constexpr float kPi = 3.14159265358979f;
constexpr float kSinkSeconds = 0.8f;   // the end of a wreck: its pieces go into the ground
// Storey k, counted from 0, starts to fall at 0.2 + 0.45k seconds and takes 0.3, so it has landed
// 0.15 seconds before the next one goes.
constexpr float kStoreyFirst = 0.2f;   // when a building's lowest storey gives way
constexpr float kStoreyGap = 0.45f;    // and each one after it
constexpr float kStoreyFall = 0.3f;    // how long the stack above takes to drop onto it
constexpr float kSlumpSeconds = 0.9f;  // what is left of a house goes down

// Instance keeps the first three rows of the matrix, while glm's constructor takes columns, so the
// result is transposed.
glm::mat4 MatrixOf(const Instance& i) { return glm::transpose(glm::mat4(i.row0, i.row1, i.row2, glm::vec4(0, 0, 0, 1))); }

// The horizontal direction of v. A vector that is zero or points straight up has none, and
// normalising it would divide by zero, so otherwise is returned.
glm::vec3 Flat(glm::vec3 v, glm::vec3 otherwise) {
    v.y = 0.0f;
    return glm::length(v) > 1e-4f ? glm::normalize(v) : otherwise;
}
} // namespace

void Debris::Clear() {
    m_last.clear();
    m_lastItems.clear();
    m_bits.clear();
    m_wrecks.clear();
    m_vanished.clear();
}

std::size_t Debris::pieces() const {
    std::size_t n = 0;
    for (const Wreck& w : m_wrecks) n += w.pieces.size();
    return n;
}

void Debris::Burst(const Seen& s) {
    const int n = std::clamp(static_cast<int>(s.radius * 4.0f), 6, 28);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int k = 0; k < n; ++k) {
        if (m_bits.size() >= kMaxBits) m_bits.erase(m_bits.begin());
        // The added 0.4 keeps the upward part positive, so bits leave upwards and the vector has a
        // length to normalise.
        glm::vec3 dir(unit(m_random), std::abs(unit(m_random)) + 0.4f, unit(m_random));
        dir = glm::normalize(dir);
        Bit b;
        b.position = s.centre + dir * s.radius * 0.4f;
        b.velocity = dir * (2.0f + s.radius * 1.5f) * (0.6f + 0.4f * std::abs(unit(m_random)));
        b.colour = glm::vec4(glm::vec3(s.colour) * (0.8f + 0.2f * unit(m_random)), 1.0f);
        b.size = std::clamp(s.radius * 0.16f, 0.08f, 1.5f);
        b.age = 0.0f;
        b.gravity = kGravity;
        m_bits.push_back(b);
    }
}

void Debris::Dust(const Wreck& w, int count) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int k = 0; k < count; ++k) {
        if (m_bits.size() >= kMaxBits) m_bits.erase(m_bits.begin());
        const glm::vec3 dir = Flat(glm::vec3(unit(m_random), 0.0f, unit(m_random)), glm::vec3(1, 0, 0));
        Bit b;
        b.position = glm::vec3(w.centre.x, w.ground + 0.4f, w.centre.z) + dir * w.radius * 0.6f;
        b.velocity = dir * (1.5f + 1.5f * std::abs(unit(m_random))) + glm::vec3(0.0f, 1.0f + std::abs(unit(m_random)), 0.0f);
        b.colour = glm::vec4(glm::vec3(0.76f, 0.72f, 0.66f) * (0.9f + 0.1f * unit(m_random)), 1.0f);
        b.size = std::clamp(w.radius * 0.14f, 0.4f, 2.0f);
        b.age = 0.0f;
        b.lifetime = 1.4f;
        b.gravity = -0.6f;  // it rises a little as it spreads
        m_bits.push_back(b);
    }
}

void Debris::Break(const Seen& s) {
    const DrawItem& first = m_lastItems[s.first];
    const DrawnModel& model = *first.model;
    Wreck w;
    w.plan = model.plan;
    w.centre = s.centre;
    w.radius = s.radius;
    w.ground = std::numeric_limits<float>::max();
    // The lowest bottom edge among the items serves as ground level, for dust, for resting pieces
    // and for the tipping edge.
    for (std::size_t k = s.first; k < s.first + s.count; ++k)
        w.ground = std::min(w.ground, m_lastItems[k].centre.y - m_lastItems[k].halfSize.y);
    if (model.plan == BodyPlan::Biped || model.plan == BodyPlan::Quadruped || model.plan == BodyPlan::Knuckles ||
        model.plan == BodyPlan::Hopper) {
        // An eaten prey is gone into the animal: a puff, not its limbs.
        Dust(w, 6);
        return;
    }

    // A prop drawn whole breaks into its parts, each where it sat in it.
    std::vector<DrawItem> parts;
    for (std::size_t k = s.first; k < s.first + s.count; ++k) {
        const DrawItem& item = m_lastItems[k];
        if (item.part >= 0 || model.whole < 0) {
            parts.push_back(item);
            continue;
        }
        const glm::mat4 m = MatrixOf(item.instance);
        for (std::size_t j = 0; j < model.parts.size(); ++j) {
            // The copy keeps the item's instance, since a part's bounds and mesh share the model's
            // space; mesh, part number and bounds are what change.
            DrawItem p = item;
            p.mesh = model.parts[j].mesh;
            p.part = static_cast<int>(j);
            const glm::vec3 c = (model.parts[j].lo + model.parts[j].hi) * 0.5f;
            const glm::vec3 e = (model.parts[j].hi - model.parts[j].lo) * 0.5f;
            const glm::mat3 a(m);
            p.centre = glm::vec3(m * glm::vec4(c, 1.0f));
            // The box round a turned box: the matrix axes, made positive, are scaled by the half
            // extents and summed. Half extents of 2, 1, 1 turned a quarter about the vertical
            // become 1, 1, 2.
            p.halfSize = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
            p.radius = glm::length(p.halfSize);
            parts.push_back(p);
        }
    }

    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<std::pair<int, float>> storeys;  // order, height
    for (const DrawItem& item : parts) {
        const PartRole role = item.part >= 0 && static_cast<std::size_t>(item.part) < model.parts.size()
                                  ? model.parts[static_cast<std::size_t>(item.part)].role
                                  : PartRole::Fixed;
        Piece p;
        p.mesh = item.mesh;
        p.base = MatrixOf(item.instance);
        p.centre = item.centre;
        p.halfSize = item.halfSize;
        p.colour = item.instance.colour;
        // Outwards from the middle, level with the ground. A part sitting right over the centre
        // has no such direction and gets a random one, or the x axis if that fails too.
        const glm::vec3 out = Flat(item.centre - s.centre, Flat(glm::vec3(unit(m_random), 0, unit(m_random)), glm::vec3(1, 0, 0)));
        switch (model.plan) {
        case BodyPlan::House:
            // The loose pieces fly out; what holds them goes down where it stood.
            p.flies = role == PartRole::Piece;
            if (p.flies) {
                p.velocity = out * (3.0f + 3.0f * std::abs(unit(m_random))) + glm::vec3(0.0f, 4.0f + 3.0f * std::abs(unit(m_random)), 0.0f);
                p.spin = glm::vec3(unit(m_random), unit(m_random), unit(m_random)) * 6.0f;
            }
            break;
        case BodyPlan::Vehicle:
        case BodyPlan::Building: p.flies = false; break;
        default:
            p.velocity = out * (2.0f + 2.0f * std::abs(unit(m_random))) + glm::vec3(0.0f, 3.0f + 2.0f * std::abs(unit(m_random)), 0.0f);
            p.spin = glm::vec3(unit(m_random), unit(m_random), unit(m_random)) * 5.0f;
            break;
        }
        if (role == PartRole::Storey) {
            const int order = item.part >= 0 ? model.parts[static_cast<std::size_t>(item.part)].order : 0;
            storeys.emplace_back(order, item.halfSize.y * 2.0f);
        }
        w.pieces.push_back(p);
    }

    if (w.plan == BodyPlan::Vehicle) {
        // Over onto its side, about the bottom edge on that side.
        const glm::mat4 m = MatrixOf(first.instance);
        const glm::vec3 right = Flat(glm::vec3(m[0]), glm::vec3(1, 0, 0));
        // For an upright model, a positive turn about its z axis leans the top towards minus
        // right, which is why the pivot lies on that side.
        w.tipAxis = Flat(glm::vec3(m[2]), glm::vec3(0, 0, 1));
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const Piece& p : w.pieces) {
            lo = glm::min(lo, p.centre - p.halfSize);
            hi = glm::max(hi, p.centre + p.halfSize);
        }
        const glm::vec3 half = (hi - lo) * 0.5f;
        // Half the width along right, from a box aligned with the world: right of (0.6, 0, 0.8)
        // and half extents of 2 and 5 in x and z give 1.2 + 4 = 5.2.
        const float across = std::abs(right.x) * half.x + std::abs(right.z) * half.z;
        w.tipPivot = glm::vec3(s.centre.x, w.ground, s.centre.z) - right * across;
        w.lifetime = kWreckSeconds + 0.5f;
    } else if (w.plan == BodyPlan::Building) {
        std::stable_sort(storeys.begin(), storeys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [order, h] : storeys) w.storeys.push_back(h);
        // A building without storey parts counts as one storey, twice as tall as its centre is
        // above ground and at least 1 unit, so it still falls.
        if (w.storeys.empty()) w.storeys.push_back(std::max(0.5f, s.centre.y - w.ground) * 2.0f);
        // Three storeys give 0.2 + 1.35 + 0.3 = 1.85, and with the sinking and 0.5 to spare a
        // lifetime of 3.15 seconds, unless the longest allowed is shorter.
        const float fallen = kStoreyFirst + kStoreyGap * static_cast<float>(w.storeys.size()) + kStoreyFall;
        w.lifetime = std::min(kLongestWreck, fallen + kSinkSeconds + 0.5f);
    }

    // Room for it: whole old wrecks go first.
    std::size_t total = pieces() + w.pieces.size();
    // The loop ends when no old wreck is left, so a single wreck larger than the limit is still
    // shown.
    while (!m_wrecks.empty() && total > kMaxPieces) {
        total -= m_wrecks.front().pieces.size();
        m_wrecks.erase(m_wrecks.begin());
    }
    m_wrecks.push_back(std::move(w));
}

float Debris::Drop(const Wreck& w) const {
    if (w.plan == BodyPlan::House) {
        const float k = std::clamp(w.age / kSlumpSeconds, 0.0f, 1.0f);
        return k * k * std::max(0.0f, (w.centre.y - w.ground) * 2.0f);
    }
    if (w.plan != BodyPlan::Building) return 0.0f;
    // Each storey in turn gives way and all above it drop onto the one below.
    float drop = 0.0f;
    for (std::size_t k = 0; k < w.storeys.size(); ++k) {
        const float f = std::clamp((w.age - kStoreyFirst - kStoreyGap * static_cast<float>(k)) / kStoreyFall, 0.0f, 1.0f);
        // With storeys 3 high, at 0.8 seconds the first has added its full 3 and the second, half
        // through its fall, adds 0.75, so the stack is 3.75 down.
        drop += w.storeys[k] * f * f;
    }
    return drop;
}

// Where a piece is now, as a move of where it was when it broke.
glm::mat4 Debris::Placed(const Wreck& w, const Piece& p) const {
    glm::mat4 m(1.0f);
    // Zero until the last 0.8 seconds of the wreck's life, then up to 1 just as it is removed.
    const float sinking = std::clamp((w.age - (w.lifetime - kSinkSeconds)) / kSinkSeconds, 0.0f, 1.0f);
    if (p.flies) {
        // Read from right to left: the piece's centre goes to the origin, is turned there, and is
        // put back with its offset. Without the first step it would swing round the world's
        // origin.
        m = glm::translate(m, p.centre + p.offset) * glm::mat4_cast(p.turn);
        m = glm::translate(m, -p.centre);
    } else if (w.plan == BodyPlan::Vehicle) {
        m = glm::translate(m, w.tipPivot) * glm::mat4_cast(glm::angleAxis(w.tipAngle, w.tipAxis));
        m = glm::translate(m, -w.tipPivot);
    } else {
        // A building shudders as it goes down.
        const float shake = w.plan == BodyPlan::Building && sinking == 0.0f ? 0.05f * std::sin(w.age * 40.0f) : 0.0f;
        m = glm::translate(m, glm::vec3(shake, -Drop(w), 0.0f));
    }
    // Its full height and 0.5 more, so a piece resting on the ground is under it before the wreck
    // goes: one 2 units tall sinks 2.5.
    const float depth = p.halfSize.y * 2.0f + 0.5f;
    return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -depth * sinking, 0.0f)) * m;
}

void Debris::Update(const SceneItems& scene, float dt, bool sceneChanged,
                    const std::function<bool(std::uint64_t)>& hidden) {
    std::unordered_map<std::uint64_t, Seen> now;
    now.reserve(scene.items.size());
    std::unordered_map<std::uint64_t, std::pair<glm::vec3, glm::vec3>> boxes;
    for (std::size_t k = 0; k < scene.items.size(); ++k) {
        const DrawItem& item = scene.items[k];
        if (!item.object) continue;
        const glm::vec3 lo = item.centre - item.halfSize, hi = item.centre + item.halfSize;
        auto [it, fresh] = now.try_emplace(item.object, Seen{item.centre, item.radius, item.instance.colour, k, 1});
        if (fresh) {
            boxes[item.object] = {lo, hi};
            continue;
        }
        // A model's parts: one thing, its box round them all.
        auto& box = boxes[item.object];
        box.first = glm::min(box.first, lo);
        box.second = glm::max(box.second, hi);
        Seen& seen = it->second;
        seen.centre = (box.first + box.second) * 0.5f;
        seen.radius = glm::length(box.second - box.first) * 0.5f;
        // Break walks a consecutive run from first, so an item of the same object that comes after
        // a gap in the run widens the box but is not counted.
        if (k == seen.first + seen.count) ++seen.count;
    }
    m_vanished.clear();
    // A new scene lacks the old one's objects without their having broken, so the comparison is
    // skipped and leftovers go.
    if (sceneChanged) {
        m_bits.clear();
        m_wrecks.clear();
    } else {
        for (const auto& [id, seen] : m_last) {
            // Small and middling things break; the ground and whole blocks do not vanish that way.
            if (now.count(id) || seen.radius <= 0.2f || seen.radius >= 30.0f) continue;
            if (hidden && hidden(id)) continue;
            m_vanished.push_back(seen.centre);
            // The model pointer comes from the previous frame's items, so a model has to stay
            // alive at least one frame after it was last drawn.
            if (m_lastItems[seen.first].model)
                Break(seen);
            else
                Burst(seen);
        }
    }
    m_last = std::move(now);
    m_lastItems = scene.items;

    for (Bit& b : m_bits) {
        b.age += dt;
        b.velocity.y -= b.gravity * dt;
        b.position += b.velocity * dt;
        if (b.position.y < b.size * 0.5f) {
            // On the ground: a small bounce, then they slide to rest.
            b.position.y = b.size * 0.5f;
            b.velocity.y = std::abs(b.velocity.y) * 0.3f;
            b.velocity.x *= 0.7f;
            b.velocity.z *= 0.7f;
        }
    }
    m_bits.erase(std::remove_if(m_bits.begin(), m_bits.end(), [](const Bit& b) { return b.age >= b.lifetime; }),
                 m_bits.end());

    for (Wreck& w : m_wrecks) {
        w.age += dt;
        // A while loop with a counter lets a long frame catch up on several storeys, and no storey
        // puffs twice. Dust adds to m_bits, whose own loop has finished by now.
        if (w.plan == BodyPlan::Building) {
            // Dust where each storey gives way.
            while (w.puffs < static_cast<int>(w.storeys.size()) &&
                   w.age >= kStoreyFirst + kStoreyGap * static_cast<float>(w.puffs)) {
                Dust(w, 10);
                ++w.puffs;
            }
        }
        if (w.plan == BodyPlan::Vehicle && dt > 0.0f) {
            // It falls faster the further it leans, and thumps down with a little bounce.
            w.tipRate += (2.0f + 14.0f * std::sin(w.tipAngle)) * dt;
            w.tipAngle += w.tipRate * dt;
            if (w.tipAngle >= 0.5f * kPi) {
                w.tipAngle = 0.5f * kPi;
                // A landing at rate 3 rebounds at -0.6; at 1 or less it stops, which ends the
                // bouncing.
                w.tipRate = w.tipRate > 1.0f ? -w.tipRate * 0.2f : 0.0f;
            }
        }
        for (Piece& p : w.pieces) {
            if (!p.flies || dt <= 0.0f) continue;
            p.velocity.y -= kGravity * dt;
            p.offset += p.velocity * dt;
            const float spin = glm::length(p.spin);
            // The spin's length is the speed and its direction the axis. Normalising again keeps
            // rounding errors from building up in the quaternion.
            if (spin > 1e-4f) p.turn = glm::normalize(glm::angleAxis(spin * dt, p.spin / spin) * p.turn);
            const float rest = w.ground + p.halfSize.y * 0.6f;
            if (p.centre.y + p.offset.y < rest) {
                // Down: a thud, a short slide, the tumbling dies away.
                p.offset.y = rest - p.centre.y;
                // A fall at 5 rebounds at 1.5; at 1.5 or slower the piece stays down instead of
                // trembling.
                p.velocity.y = std::abs(p.velocity.y) > 1.5f ? std::abs(p.velocity.y) * 0.3f : 0.0f;
                p.velocity.x *= 0.7f;
                p.velocity.z *= 0.7f;
                p.spin *= 0.6f;
            }
        }
    }
    m_wrecks.erase(std::remove_if(m_wrecks.begin(), m_wrecks.end(), [](const Wreck& w) { return w.age >= w.lifetime; }),
                   m_wrecks.end());
}

void Debris::AppendTo(SceneItems& scene, int cubeMesh) const {
    for (const Bit& b : m_bits) {
        const float s = b.size * (1.0f - b.age / b.lifetime);
        DrawItem item;
        item.mesh = cubeMesh;
        item.instance.row0 = {s, 0, 0, b.position.x};
        item.instance.row1 = {0, s, 0, b.position.y};
        item.instance.row2 = {0, 0, s, b.position.z};
        item.instance.colour = b.colour;
        item.centre = b.position;
        item.radius = s;
        item.halfSize = glm::vec3(s * 0.5f);
        item.castShadow = false;
        scene.items.push_back(item);
    }
    for (const Wreck& w : m_wrecks)
        for (const Piece& p : w.pieces) {
            const glm::mat4 moved = Placed(w, p);
            const glm::mat4 t = glm::transpose(moved * p.base);
            DrawItem item;
            item.mesh = p.mesh;
            item.instance.row0 = t[0];
            item.instance.row1 = t[1];
            item.instance.row2 = t[2];
            item.instance.colour = p.colour;
            item.centre = glm::vec3(moved * glm::vec4(p.centre, 1.0f));
            item.radius = glm::length(p.halfSize);
            // The box keeps its size from the break and ignores the turn; the radius covers it
            // whichever way it faces.
            item.halfSize = p.halfSize;
            item.transparent = p.colour.a < 0.999f;
            item.castShadow = !item.transparent;
            scene.items.push_back(item);
        }
}

} // namespace render
