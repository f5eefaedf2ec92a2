#include "engine/PhysicsWorld.h"

#include "engine/Assert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Rigidbody.h"
#include "physics/BulletWorld.h"  // Required for: the Bullet side of every slot

namespace engine {

namespace {

using physics::Motion;

enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// The object's world pose; roots (nearly every physics object) skip the matrices.
Pose ReadPose(const GameObject& o) {
    if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
    const glm::mat4 m = o.localToWorld();
    return {glm::vec3(m[3]), o.rotation(),
            {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))}};
}

// A world scale read off a turning parent's matrix wobbles in its last bits;
// only a real change makes a new shape. Compared with the scale the shape was
// built at, so a slow scaling still adds up to a rebuild.
bool Rescaled(const glm::vec3& now, const glm::vec3& built) {
    if (now == built) return false;  // nearly always: roots hand back the scale they were given
    const glm::vec3 tolerance = 1e-5f * glm::max(glm::abs(now), glm::abs(built));
    return glm::any(glm::greaterThan(glm::abs(now - built), tolerance));
}

// Pairs sort by their lower slot first, so events of one step come in a
// deterministic order; the low bit keeps a pair that turned from trigger to
// solid (or back) apart, so it exits as one kind and enters as the other.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b, bool trigger) {
    return (static_cast<std::uint64_t>(a) << 32) | (static_cast<std::uint64_t>(b) << 1) | (trigger ? 1u : 0u);
}

glm::vec3 FreeAxes(std::uint32_t constraints, std::uint32_t firstBit) {
    return {(constraints & firstBit) ? 0.0f : 1.0f, (constraints & (firstBit << 1)) ? 0.0f : 1.0f,
            (constraints & (firstBit << 2)) ? 0.0f : 1.0f};
}

constexpr float kMinSize = 1e-4f;  // units; Bullet shapes must not be empty
constexpr float kStillMargin = 0.05f;  // units around a shape that has not moved
// Slack for a shape that moves, as a share of its largest half extent: a walker
// then keeps its broadphase box for about a second (cheaper than refitting each step).
constexpr float kMovingMargin = 1.0f;

} // namespace

struct PhysicsWorld::Impl {
    // Laid out by what a step reads: the first line for every slot (has it
    // moved?), the second for one that moved, the rest for rebuilds, events
    // and rigid bodies.
    struct alignas(64) Slot {
        GameObject* object = nullptr;     // the collider's object; nullptr: a free slot
        Pose pose;                        // the object's pose as Bullet last saw it
        std::uint32_t bodyKey = 0;        // the body's BulletWorld::Key
        Motion motion = Motion::Static;
        bool hasOffset = false;           // the shape is off the object's origin
        bool round = false;               // a sphere: its box does not turn with it
        std::int8_t capsuleAxis = -1;     // a capsule's axis (0 x, 1 y, 2 z): its box turns with that axis alone
        bool trigger = false;

        alignas(64) glm::vec3 boundsMin{0.0f};  // the loose world box the broadphase knows (static and kinematic)
        glm::vec3 boundsMax{0.0f};
        glm::vec3 velocity{0.0f};         // units/s at the start of the step (rigid bodies only)
        glm::vec3 halfExtents{0.0f};      // of the box around the shape, along the shape's axes, units
        float boundsMargin = 0.0f;        // units of slack in the broadphase box
        float movingMargin = 0.0f;        // units of slack once the object has moved
        float capsuleRadius = 0.0f;       // units
        float capsuleHalf = 0.0f;         // half the cylinder, units

        alignas(64) Collider* collider = nullptr;
        physics::Body* body = nullptr;
        Rigidbody* rigidbody = nullptr;   // the Rigidbody that simulates this collider
        std::uint32_t pairs = 0;          // entries of `pairs` naming this slot
        std::int32_t dynamicIndex = -1;   // place in `dynamic`
        glm::vec3 offset{0.0f};           // shape centre from the object's origin: object axes, scaled, units
    };
    static_assert(offsetof(Slot, trigger) < 64 && offsetof(Slot, capsuleHalf) < 128);
    // A touching pair after a step; a < b.
    struct Pair {
        std::uint64_t key = 0;
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
    };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        Handle<Collider> a;
        Handle<Collider> b;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};            // from b towards a
        glm::vec3 relativeVelocity{0.0f};  // a's minus b's
    };

    explicit Impl(PhysicsWorld& owner) : owner(owner) { layerMasks.fill(~0u); }

    ~Impl() {
        // Colliders that outlive the world must not reach back into it.
        for (Slot& s : slots) {
            if (!s.collider) continue;
            if (s.rigidbody && s.rigidbody->m_link.world == &owner) s.rigidbody->m_link.Detach();
            if (GameObject* o = s.collider->gameObject(); o && o->m_physics == &owner) Unwatch(*o);
            s.collider->m_link.Reset();
            bullet->Destroy(s.body);
        }
    }

    PhysicsWorld& owner;
    std::unique_ptr<physics::BulletWorld> bullet;  // made with the first collider
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::vector<std::uint32_t> dynamic;  // slots of dynamic bodies, for the write-back
    // Slots the next step syncs (bit k: slot k), walked in slot order: those
    // whose objects moved, kinematic ones that moved last step (their velocity
    // drops to zero) and dynamic ones. The rest are as Bullet saw them.
    std::vector<std::uint64_t> dirty;
    // The next slot on the same object (-1: the last), dense, so that a move
    // marks its slots without touching them.
    std::vector<std::int32_t> nextOnObject;
    std::vector<Pair> pairs;             // after the last step, sorted by key
    std::vector<Pair> next;              // scratch: this step's pairs
    std::vector<std::uint32_t> entered;  // scratch: indices into `next`
    std::vector<physics::Contact> contacts;
    std::vector<Event> events;           // waiting for Dispatch
    std::vector<Handle<Behaviour>> receivers;
    bool dispatching = false;

    std::array<std::uint32_t, kLayerCount> layerMasks{};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float fixedDt = 1.0f / 60.0f;
    int maxSubSteps = 8;
    double accumulator = 0.0;
    std::uint64_t steps = 0;

    physics::BulletWorld& Bullet() {
        if (!bullet) {
            bullet = std::make_unique<physics::BulletWorld>();
            bullet->SetGravity(gravity);
        }
        return *bullet;
    }

    // ---- Slots ------------------------------------------------------------

    static glm::vec3 BodyPosition(const Slot& s, const Pose& p) {
        return s.hasOffset ? p.position + p.rotation * s.offset : p.position;
    }

    // Moving objects keep a loose broadphase box and only hand Bullet a new
    // one when the shape leaves it: most steps then touch no Bullet tree.
    // `lo`, `hi`: the shape's own world box.
    void FitBounds(Slot& s, const glm::vec3& center, const glm::quat& rotation, glm::vec3& lo, glm::vec3& hi) {
        glm::vec3 extent = s.halfExtents;
        if (s.capsuleAxis >= 0) {
            // The capsule's box: its radius all round plus the turned axis (a
            // column of the rotation matrix) times half the cylinder.
            const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
            glm::vec3 axis;
            if (s.capsuleAxis == 0)
                axis = {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y)};
            else if (s.capsuleAxis == 1)
                axis = {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x)};
            else
                axis = {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y)};
            extent = {std::fabs(axis.x) * s.capsuleHalf + s.capsuleRadius, std::fabs(axis.y) * s.capsuleHalf + s.capsuleRadius,
                      std::fabs(axis.z) * s.capsuleHalf + s.capsuleRadius};
        } else if (!s.round) {
            const glm::mat3 m = glm::mat3_cast(rotation);
            extent = glm::abs(m[0]) * extent.x + glm::abs(m[1]) * extent.y + glm::abs(m[2]) * extent.z;
        }
        lo = center - extent;
        hi = center + extent;
        if (lo.x >= s.boundsMin.x && lo.y >= s.boundsMin.y && lo.z >= s.boundsMin.z && hi.x <= s.boundsMax.x && hi.y <= s.boundsMax.y &&
            hi.z <= s.boundsMax.z)
            return;
        s.boundsMin = lo - s.boundsMargin;
        s.boundsMax = hi + s.boundsMargin;
        bullet->SetBounds(s.bodyKey, s.boundsMin, s.boundsMax);
    }

    static physics::ShapeDesc ShapeFor(const Collider& c, const glm::vec3& scale) {
        const glm::vec3 s = glm::abs(scale);
        const ColliderDef& d = c.m_def;
        physics::ShapeDesc out;
        switch (c.shape()) {
        case Collider::Shape::Box:
            out.kind = physics::ShapeKind::Box;
            out.halfExtents = glm::max(d.size * 0.5f * s, glm::vec3(kMinSize));
            break;
        case Collider::Shape::Sphere:
            out.kind = physics::ShapeKind::Sphere;
            out.radius = std::max(d.radius * std::max({s.x, s.y, s.z}), kMinSize);
            break;
        case Collider::Shape::Capsule: {
            out.kind = physics::ShapeKind::Capsule;
            const int axis = static_cast<int>(d.direction);
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            out.axis = axis;
            out.radius = std::max(d.radius * across, kMinSize);
            out.cylinder = std::max(d.height * s[axis] - 2.0f * out.radius, 0.0f);
            break;
        }
        }
        return out;
    }

    // The Rigidbody that simulates `c`: an active one on its object, when `c`
    // is the object's first enabled collider.
    static Rigidbody* SimulatingBody(const Collider& c) {
        Rigidbody* body = nullptr;
        const Collider* primary = nullptr;
        for (const auto& component : c.gameObject()->components()) {
            if (!body)
                if (auto* r = dynamic_cast<Rigidbody*>(component.get()); r && r->m_link.active && r->enabled()) body = r;
            if (!primary)
                if (auto* other = dynamic_cast<const Collider*>(component.get()); other && other->enabled()) primary = other;
        }
        return primary == &c ? body : nullptr;
    }

    static bool HasActiveRigidbody(const GameObject& o) {
        for (const auto& component : o.components())
            if (auto* r = dynamic_cast<Rigidbody*>(component.get()); r && r->m_link.active) return true;
        return false;
    }

    void Build(std::uint32_t index) {
        Slot& s = slots[index];
        const Collider& c = *s.collider;
        s.object = c.gameObject();
        s.pose = ReadPose(*s.object);
        s.offset = c.m_def.center * s.pose.scale;
        s.hasOffset = s.offset != glm::vec3(0.0f);
        Rigidbody* body = SimulatingBody(c);

        physics::BodyDesc d;
        d.shape = ShapeFor(c, s.pose.scale);
        s.round = d.shape.kind == physics::ShapeKind::Sphere;
        s.capsuleAxis = d.shape.kind == physics::ShapeKind::Capsule ? static_cast<std::int8_t>(d.shape.axis) : std::int8_t{-1};
        s.capsuleRadius = d.shape.radius;
        s.capsuleHalf = 0.5f * d.shape.cylinder;
        s.halfExtents = d.shape.kind == physics::ShapeKind::Box ? d.shape.halfExtents : glm::vec3(d.shape.radius);
        if (d.shape.kind == physics::ShapeKind::Capsule) s.halfExtents[d.shape.axis] += 0.5f * d.shape.cylinder;
        // Bullet's contact distance (about 0.02) must fit in the slack. An
        // object that moves gets more, so that it rarely leaves its box.
        s.boundsMargin = kStillMargin;
        s.movingMargin = std::clamp(kMovingMargin * std::max({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z}), kStillMargin, 2.0f);
        d.trigger = c.isTrigger();
        d.group = static_cast<std::int32_t>(1u << c.layer());
        d.mask = static_cast<std::int32_t>(layerMasks[static_cast<std::size_t>(c.layer())]);
        d.userIndex = static_cast<int>(index);
        d.position = BodyPosition(s, s.pose);
        d.rotation = s.pose.rotation;
        d.friction = c.friction();
        d.restitution = c.restitution();
        if (body) {
            const RigidbodyDef& r = body->m_def;
            d.motion = r.isKinematic ? Motion::Kinematic : Motion::Dynamic;
            d.mass = r.mass;
            d.linearDamping = r.linearDamping;
            d.angularDamping = r.angularDamping;
            d.useGravity = r.useGravity;
            d.linearFactor = FreeAxes(r.constraints, kFreezePositionX);
            d.angularFactor = FreeAxes(r.constraints, kFreezeRotationX);
            d.velocity = body->m_velocity;
            d.angularVelocity = body->m_angularVelocity;
        }
        s.body = Bullet().Create(d);
        s.bodyKey = bullet->Key(s.body);
        s.motion = d.motion;
        s.trigger = d.trigger;
        s.velocity = d.motion == Motion::Dynamic ? d.velocity * d.linearFactor : glm::vec3(0.0f);
        if (body) {
            s.rigidbody = body;
            body->m_link.world = &owner;
            body->m_link.slot = static_cast<std::int32_t>(index);
        }
        if (d.motion == Motion::Dynamic) {
            s.dynamicIndex = static_cast<std::int32_t>(dynamic.size());
            dynamic.push_back(index);
        } else {
            s.boundsMin = glm::vec3(1.0f);  // empty: the first fit hands Bullet the loose box
            s.boundsMax = glm::vec3(-1.0f);
            glm::vec3 lo;
            glm::vec3 hi;
            FitBounds(s, d.position, d.rotation, lo, hi);
        }
    }

    void Teardown(std::uint32_t index) {
        Slot& s = slots[index];
        if (!s.body) return;
        if (Rigidbody* body = std::exchange(s.rigidbody, nullptr)) {
            if (body->m_link.slot == static_cast<std::int32_t>(index)) {
                // Kept so that a rebuilt body goes on as it went.
                if (s.motion == Motion::Dynamic) {
                    body->m_velocity = bullet->Velocity(s.body);
                    body->m_angularVelocity = bullet->AngularVelocity(s.body);
                }
                body->m_link.Detach();
            }
        }
        if (s.dynamicIndex >= 0) {
            const std::uint32_t moved = dynamic.back();
            dynamic[static_cast<std::size_t>(s.dynamicIndex)] = moved;
            slots[moved].dynamicIndex = s.dynamicIndex;
            dynamic.pop_back();
            s.dynamicIndex = -1;
        }
        bullet->Destroy(s.body);
        s.body = nullptr;
    }

    void Rebuild(std::uint32_t index) {
        Teardown(index);
        Build(index);
    }

    // Every collider of the object: which one the Rigidbody simulates may change.
    void RebuildObject(const GameObject& o) {
        std::vector<std::uint32_t> indices;
        for (const auto& component : o.components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->m_link.world == &owner && c->m_link.slot >= 0)
                indices.push_back(static_cast<std::uint32_t>(c->m_link.slot));
        // All down first, so the velocity of a body that moves to another collider is kept.
        for (std::uint32_t k : indices) Teardown(k);
        for (std::uint32_t k : indices) Build(k);
    }

    void MarkDirty(std::uint32_t index) { dirty[index >> 6] |= std::uint64_t{1} << (index & 63u); }

    static void Unwatch(GameObject& o) {
        o.m_firstSlot = -1;
        o.m_physics = nullptr;
        o.m_moveWatch = GameObject::MoveWatch::None;
    }

    // The slot joins its object's chain; marked, as a queued object's slots all are.
    void Link(std::uint32_t index, GameObject& o) {
        ENGINE_ASSERT(!o.m_physics || o.m_physics == &owner, "physics: an object's colliders are in one world");
        nextOnObject[index] = o.m_firstSlot;
        o.m_firstSlot = static_cast<std::int32_t>(index);
        o.m_physics = &owner;
        if (o.m_moveWatch == GameObject::MoveWatch::None) o.m_moveWatch = GameObject::MoveWatch::Watched;
        MarkDirty(index);
    }

    void Unlink(std::uint32_t index, GameObject& o) {
        dirty[index >> 6] &= ~(std::uint64_t{1} << (index & 63u));
        for (std::int32_t* link = &o.m_firstSlot; *link >= 0; link = &nextOnObject[static_cast<std::size_t>(*link)])
            if (*link == static_cast<std::int32_t>(index)) {
                *link = nextOnObject[index];
                break;
            }
        nextOnObject[index] = -1;
        if (o.m_firstSlot < 0) Unwatch(o);
    }

    void RebuildAll() {
        for (std::uint32_t k = 0; k < slots.size(); ++k)
            if (slots[k].collider) Rebuild(k);
    }

    std::uint32_t Allocate(Collider& c) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            ENGINE_ASSERT(index < (1u << 31), "physics: too many colliders");
            slots.emplace_back();
            nextOnObject.push_back(-1);
            dirty.resize((slots.size() + 63) / 64, 0);
        }
        slots[index] = Slot{};
        slots[index].collider = &c;
        if (GameObject* o = c.gameObject()) Link(index, *o);
        c.m_link.world = &owner;
        c.m_link.slot = static_cast<std::int32_t>(index);
        ++liveCount;
        return index;
    }

    void Release(std::uint32_t index) {
        Teardown(index);
        if (GameObject* o = slots[index].collider->gameObject(); o && o->m_physics == &owner) Unlink(index, *o);
        slots[index].collider->m_link.Reset();
        slots[index] = Slot{};
        freeSlots.push_back(index);
        --liveCount;
    }

    // ---- Pairs and events ---------------------------------------------------

    Event MakeEvent(const Pair& p, bool enter) const {
        const bool trigger = (p.key & 1u) != 0;
        Event e;
        e.kind = trigger ? (enter ? EventKind::TriggerEnter : EventKind::TriggerExit)
                         : (enter ? EventKind::CollisionEnter : EventKind::CollisionExit);
        e.a = slots[p.a].collider;
        e.b = slots[p.b].collider;
        e.point = p.point;
        e.normal = p.normal;
        e.relativeVelocity = slots[p.a].velocity - slots[p.b].velocity;
        return e;
    }

    // A collider leaves the world: its pairs end now, with an Exit each.
    void EndPairsOf(std::uint32_t index) {
        if (slots[index].pairs == 0) return;
        for (const Pair& p : pairs) {
            if (p.a != index && p.b != index) continue;
            events.push_back(MakeEvent(p, false));
            --slots[p.a].pairs;
            --slots[p.b].pairs;
        }
        std::erase_if(pairs, [index](const Pair& p) { return p.a == index || p.b == index; });
    }

    // Objects that behaviours moved (or rescaled) since the last step go to
    // Bullet; the others are not read at all.
    void SyncIn() {
        for (std::uint32_t k : dynamic) MarkDirty(k);
        for (std::size_t word = 0; word < dirty.size(); ++word) {
            std::uint64_t bits = dirty[word];
            if (!bits) continue;
            std::uint64_t keep = 0;
            do {
                const auto bit = static_cast<std::uint32_t>(std::countr_zero(bits));
                bits &= bits - 1;
                const auto k = static_cast<std::uint32_t>(word * 64 + bit);
                SyncSlot(k);
                const Slot& s = slots[k];
                if (s.motion == Motion::Kinematic && s.velocity != glm::vec3(0.0f)) keep |= std::uint64_t{1} << bit;
            } while (bits);
            dirty[word] = keep;
        }
    }

    // One slot as the sync-in above reads it.
    [[gnu::always_inline]] void SyncSlot(std::uint32_t k) {
        physics::BulletWorld& b = *bullet;
        Slot& s = slots[k];
        GameObject* o = s.object;
        if (!o) return;
        if (o->m_moveWatch == GameObject::MoveWatch::Queued) o->m_moveWatch = GameObject::MoveWatch::Watched;
        // A root whose shape sits on its origin (every walker and nearly
        // every still collider) is read in place: its pose is the body's.
        if (!o->parent() && !s.hasOffset && s.motion != Motion::Dynamic) {
            const glm::vec3& position = o->localPosition();
            const glm::quat& rotation = o->localRotation();
            if (Rescaled(o->localScale(), s.pose.scale)) {
                Rebuild(k);
                return;
            }
            if (position == s.pose.position && rotation == s.pose.rotation) {
                if (s.motion == Motion::Kinematic) s.velocity = glm::vec3(0.0f);
                return;
            }
            if (s.motion == Motion::Kinematic) s.velocity = (position - s.pose.position) / fixedDt;
            s.pose.position = position;
            s.pose.rotation = rotation;
            s.boundsMargin = s.movingMargin;
            glm::vec3 lo;
            glm::vec3 hi;
            FitBounds(s, position, rotation, lo, hi);
            b.Place(s.bodyKey, position, rotation, lo, hi);
            return;
        }
        Pose p = ReadPose(*o);
        if (Rescaled(p.scale, s.pose.scale)) {
            Rebuild(k);
            return;
        }
        p.scale = s.pose.scale;  // the scale the shape was built at
        const bool moved = p.position != s.pose.position || p.rotation != s.pose.rotation;
        if (s.motion == Motion::Dynamic) {
            if (moved) {
                s.pose = p;
                b.Teleport(s.body, BodyPosition(s, p), p.rotation);
            }
            s.velocity = b.Velocity(s.body);
        } else if (moved) {
            const glm::vec3 before = BodyPosition(s, s.pose);
            s.pose = p;
            const glm::vec3 after = BodyPosition(s, p);
            s.boundsMargin = s.movingMargin;
            glm::vec3 lo;
            glm::vec3 hi;
            FitBounds(s, after, p.rotation, lo, hi);
            b.Place(s.bodyKey, after, p.rotation, lo, hi);
            if (s.motion == Motion::Kinematic) s.velocity = (after - before) / fixedDt;
        } else if (s.motion == Motion::Kinematic) {
            s.velocity = glm::vec3(0.0f);
        }
    }

    // Dynamic bodies that moved put their objects where they are.
    void WriteBack() {
        for (std::uint32_t k : dynamic) {
            Slot& s = slots[k];
            if (!bullet->Awake(s.body)) continue;
            glm::vec3 position;
            glm::quat rotation;
            bullet->Pose(s.body, position, rotation);
            GameObject& o = *s.object;
            o.SetRotation(rotation);
            o.SetPosition(position - rotation * s.offset);
            // Read back, so float round trips through a parent do not look like a move.
            const Pose p = ReadPose(o);
            s.pose.position = p.position;
            s.pose.rotation = p.rotation;
        }
    }

    // This step's pairs against the last step's: exits, then enters.
    void Collect() {
        contacts.clear();
        bullet->Contacts(contacts);
        next.clear();
        for (const physics::Contact& c : contacts) {
            if (c.a < 0 || c.b < 0 || c.a == c.b) continue;
            auto a = static_cast<std::uint32_t>(c.a);
            auto b = static_cast<std::uint32_t>(c.b);
            if (a >= slots.size() || b >= slots.size() || !slots[a].collider || !slots[b].collider) continue;
            const bool trigger = slots[a].trigger || slots[b].trigger;
            // Triggers report a true overlap; solids touch within Bullet's contact distance.
            if (trigger && c.distance > 0.0f) continue;
            glm::vec3 normal = c.normal;
            if (a > b) {
                std::swap(a, b);
                normal = -normal;
            }
            next.push_back({PairKey(a, b, trigger), a, b, c.point, normal});
        }
        std::sort(next.begin(), next.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
        next.erase(std::unique(next.begin(), next.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   next.end());

        entered.clear();
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < pairs.size() || j < next.size()) {
            if (j == next.size() || (i < pairs.size() && pairs[i].key < next[j].key)) {
                const Pair& p = pairs[i++];
                events.push_back(MakeEvent(p, false));
                --slots[p.a].pairs;
                --slots[p.b].pairs;
            } else if (i == pairs.size() || next[j].key < pairs[i].key) {
                entered.push_back(static_cast<std::uint32_t>(j++));
            } else {
                ++i;
                ++j;
            }
        }
        for (std::uint32_t k : entered) {
            const Pair& p = next[k];
            events.push_back(MakeEvent(p, true));
            ++slots[p.a].pairs;
            ++slots[p.b].pairs;
        }
        pairs.swap(next);
    }

    void Dispatch() {
        // Events raised by callbacks join the running loop.
        if (dispatching || events.empty()) return;
        dispatching = true;
        for (std::size_t k = 0; k < events.size(); ++k) {
            const Event e = std::move(events[k]);
            if (!e.a || !e.b) continue;  // about a destroyed collider: dropped
            DeliverTo(e, e.a, e.b, 1.0f);
            DeliverTo(e, e.b, e.a, -1.0f);
        }
        events.clear();
        dispatching = false;
    }

    // To the enabled behaviours of `self`'s object, about `other`.
    void DeliverTo(const Event& e, const Handle<Collider>& self, const Handle<Collider>& other, float sign) {
        Collider* me = self.get();
        if (!me) return;
        GameObject* o = me->gameObject();
        if (!o || o->destroyed() || !o->activeInHierarchy()) return;
        // Callbacks may add or destroy components: walk handles to a snapshot.
        receivers.clear();
        for (const auto& component : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) receivers.emplace_back(b);
        for (std::size_t k = 0; k < receivers.size(); ++k) {
            Behaviour* b = receivers[k].get();
            if (!b || !b->isActiveAndEnabled()) continue;
            Collider* them = other.get();
            if (!them) return;
            switch (e.kind) {
            case EventKind::TriggerEnter:
                b->OnTriggerEnter(*them);
                break;
            case EventKind::TriggerExit:
                b->OnTriggerExit(*them);
                break;
            case EventKind::CollisionEnter:
            case EventKind::CollisionExit: {
                Collision collision;
                collision.collider = them;
                collision.gameObject = them->gameObject();
                collision.rigidbody = them->attachedRigidbody();
                collision.point = e.point;
                collision.normal = e.normal * sign;
                collision.relativeVelocity = e.relativeVelocity * sign;
                if (e.kind == EventKind::CollisionEnter)
                    b->OnCollisionEnter(collision);
                else
                    b->OnCollisionExit(collision);
                break;
            }
            }
        }
    }

    void RunStep() {
        ++steps;
        if (!bullet) return;  // no collider ever joined
        SyncIn();
        bullet->Step(fixedDt);
        WriteBack();
        Collect();
        Dispatch();
    }

    Slot* SlotOf(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
        Slot& s = slots[static_cast<std::size_t>(index)];
        return s.collider && s.body ? &s : nullptr;
    }
};

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float scaledDt) {
    Impl& w = *m_impl;
    // Exits of colliders that left the world since the last step.
    w.Dispatch();
    if (!(scaledDt > 0.0f)) return;
    w.accumulator += scaledDt;
    const double h = w.fixedDt;
    int run = 0;
    // The tolerance keeps a frame of exactly one step from missing it by rounding.
    while (w.accumulator >= h * (1.0 - 1e-4)) {
        if (run == w.maxSubSteps) {
            w.accumulator = 0.0;
            break;
        }
        w.accumulator -= h;
        ++run;
        w.RunStep();
    }
}

float PhysicsWorld::fixedTimeStep() const { return m_impl->fixedDt; }
void PhysicsWorld::SetFixedTimeStep(float seconds) {
    ENGINE_ASSERT(seconds > 0.0f, "physics: the fixed time step must be positive");
    m_impl->fixedDt = std::max(seconds, 1e-4f);
}
int PhysicsWorld::maxSubSteps() const { return m_impl->maxSubSteps; }
void PhysicsWorld::SetMaxSubSteps(int steps) {
    ENGINE_ASSERT(steps >= 1, "physics: a frame must be allowed at least one step");
    m_impl->maxSubSteps = std::max(steps, 1);
}
glm::vec3 PhysicsWorld::gravity() const { return m_impl->gravity; }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_impl->gravity = gravity;
    if (m_impl->bullet) m_impl->bullet->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    ENGINE_ASSERT(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount, "physics: layers are 0..31");
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& masks = m_impl->layerMasks;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (collide) {
        masks[ua] |= 1u << b;
        masks[ub] |= 1u << a;
    } else {
        masks[ua] &= ~(1u << b);
        masks[ub] &= ~(1u << a);
    }
    m_impl->RebuildAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (m_impl->layerMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::SetLayerMask(int layer, std::uint32_t mask) {
    ENGINE_ASSERT(layer >= 0 && layer < kLayerCount, "physics: layers are 0..31");
    if (layer < 0 || layer >= kLayerCount) return;
    auto& masks = m_impl->layerMasks;
    for (int other = 0; other < kLayerCount; ++other) {
        const bool on = (mask >> other) & 1u;
        auto& row = masks[static_cast<std::size_t>(other)];
        row = on ? (row | (1u << layer)) : (row & ~(1u << layer));
    }
    masks[static_cast<std::size_t>(layer)] = mask;
    m_impl->RebuildAll();
}

std::uint32_t PhysicsWorld::layerMask(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return m_impl->layerMasks[static_cast<std::size_t>(layer)];
}

std::uint64_t PhysicsWorld::stepCount() const { return m_impl->steps; }
std::size_t PhysicsWorld::colliderCount() const { return m_impl->liveCount; }
std::size_t PhysicsWorld::pairCount() const { return m_impl->pairs.size(); }

void PhysicsWorld::ObjectMoved(GameObject& object) {
    Impl& w = *m_impl;
    for (std::int32_t k = object.m_firstSlot; k >= 0; k = w.nextOnObject[static_cast<std::size_t>(k)])
        w.MarkDirty(static_cast<std::uint32_t>(k));
}

// ---- Component hooks -------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.m_link.slot >= 0) return;
    const std::uint32_t index = m_impl->Allocate(collider);
    m_impl->Build(index);
    if (Impl::HasActiveRigidbody(*collider.gameObject())) m_impl->RebuildObject(*collider.gameObject());
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.m_link.world != this || collider.m_link.slot < 0) return;
    const auto index = static_cast<std::uint32_t>(collider.m_link.slot);
    m_impl->EndPairsOf(index);
    m_impl->Release(index);
    if (Impl::HasActiveRigidbody(*collider.gameObject())) m_impl->RebuildObject(*collider.gameObject());
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
    if (collider.m_link.world != this || collider.m_link.slot < 0) return;
    const auto index = static_cast<std::uint32_t>(collider.m_link.slot);
    // No events: the collider is going and its object may be half gone.
    Impl& w = *m_impl;
    for (const auto& p : w.pairs)
        if (p.a == index || p.b == index) {
            --w.slots[p.a].pairs;
            --w.slots[p.b].pairs;
        }
    std::erase_if(w.pairs, [index](const Impl::Pair& p) { return p.a == index || p.b == index; });
    w.Release(index);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.m_link.world != this || collider.m_link.slot < 0) return;
    if (Impl::HasActiveRigidbody(*collider.gameObject()))
        m_impl->RebuildObject(*collider.gameObject());  // enabling state or order may move the body
    else
        m_impl->Rebuild(static_cast<std::uint32_t>(collider.m_link.slot));
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& body) {
    if (body.gameObject()) m_impl->RebuildObject(*body.gameObject());
}

void PhysicsWorld::ForgetRigidbody(Rigidbody& body) {
    if (Impl::Slot* s = m_impl->SlotOf(body.m_link.slot); s && s->rigidbody == &body) s->rigidbody = nullptr;
    body.m_link.Detach();
}

Rigidbody* PhysicsWorld::SlotRigidbody(int slot) const {
    const Impl::Slot* s = m_impl->SlotOf(slot);
    return s ? s->rigidbody : nullptr;
}

glm::vec3 PhysicsWorld::BodyVelocity(int slot, bool angular) const {
    const Impl::Slot* s = m_impl->SlotOf(slot);
    if (!s) return glm::vec3(0.0f);
    if (s->motion != Motion::Dynamic) return angular ? glm::vec3(0.0f) : s->velocity;
    return angular ? m_impl->bullet->AngularVelocity(s->body) : m_impl->bullet->Velocity(s->body);
}

void PhysicsWorld::SetBodyVelocity(int slot, const glm::vec3& velocity, bool angular) {
    Impl::Slot* s = m_impl->SlotOf(slot);
    if (!s || s->motion != Motion::Dynamic) return;
    if (angular)
        m_impl->bullet->SetAngularVelocity(s->body, velocity);
    else
        m_impl->bullet->SetVelocity(s->body, velocity);
}

void PhysicsWorld::PushBody(int slot, const glm::vec3& amount, Push how) {
    Impl::Slot* s = m_impl->SlotOf(slot);
    if (!s || s->motion != Motion::Dynamic) return;
    physics::BulletWorld& b = *m_impl->bullet;
    switch (how) {
    case Push::Force: b.ApplyForce(s->body, amount); break;
    case Push::Impulse: b.ApplyImpulse(s->body, amount); break;
    case Push::Torque: b.ApplyTorque(s->body, amount); break;
    case Push::TorqueImpulse: b.ApplyTorqueImpulse(s->body, amount); break;
    }
}

bool PhysicsWorld::BodySleeping(int slot) const {
    const Impl::Slot* s = m_impl->SlotOf(slot);
    return s && s->motion == Motion::Dynamic && !m_impl->bullet->Awake(s->body);
}

void PhysicsWorld::WakeBody(int slot) {
    if (Impl::Slot* s = m_impl->SlotOf(slot)) m_impl->bullet->Wake(s->body);
}

} // namespace engine
