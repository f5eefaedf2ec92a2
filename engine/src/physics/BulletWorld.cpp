#include "physics/BulletWorld.h"

#include "physics/GridBroadphase.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <deque>
#include <map>
#include <optional>

namespace engine::physics {

namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btTransform MakeTransform(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// Poses of static and kinematic bodies waiting for Bullet, by body key, with
// the box around the shape there. Most such bodies (walkers far from
// anything) are in no pair whose shapes come near: their Bullet objects are
// then never read, so a move is a few stores here instead of a write into a
// large object somewhere in memory.
struct Staging {
    // One cache line a body: a move writes one line, and a pair the boxes
    // skip reads one line of each body.
    struct alignas(64) Entry {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 min{0.0f};  // static and kinematic: the shape's box now
        glm::vec3 max{0.0f};
        float slack = 0.0f;   // the shape's contact distance: points are kept that far apart
        bool dirty = false;   // the pose has not reached Bullet yet
        bool still = false;   // a static body: no motion between poses either
        bool dynamic = false; // Bullet moves it: its broadphase box is its shape's
        bool trigger = false;
        // A sphere or capsule that Bullet does not move (kSphere, kCapsuleX +
        // axis; else kNotRound): its trigger pairs with another such shape
        // are decided here.
        std::uint8_t round = kNotRound;
    };
    static constexpr std::uint8_t kNotRound = 0;
    static constexpr std::uint8_t kSphere = 1;
    static constexpr std::uint8_t kCapsuleX = 2;  // + axis: 0 x, 1 y, 2 z
    // What the exact test of a round pair needs beyond the pose, by key;
    // read only for pairs whose boxes come within contact distance.
    struct Round {
        float radius = 0.0f;
        float half = 0.0f;  // capsule: half the length between the cap centres
        int userIndex = -1;
        float unused = 0.0f;  // four a line: one never straddles two
    };
    std::vector<Entry> entries;
    std::vector<Round> rounds;
    std::vector<Contact> touches;  // this step's contacts of pairs decided here
    std::vector<btCollisionObject*> objects;  // by key, apart: read only when a pose goes to Bullet
    std::vector<btBroadphaseProxy*> proxies;  // by key: a refit reaches the broadphase without the object

    void Apply(std::size_t key) {
        Entry& e = entries[key];
        e.dirty = false;
        btCollisionObject* object = objects[key];
        object->setWorldTransform(MakeTransform(e.position, e.rotation));
        if (e.still) object->setInterpolationWorldTransform(object->getWorldTransform());
    }
    void ApplyAll() {
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (entries[k].dirty) Apply(k);
    }
    // Whether the shapes may be within contact distance: their boxes, each
    // grown by its own contact distance (Bullet keeps points within the
    // smaller of the two), overlap.
    static bool MayTouch(const Entry& a, const btBroadphaseProxy& pa, const Entry& b, const btBroadphaseProxy& pb) {
        const glm::vec3 aMin = a.dynamic ? ToGlm(pa.m_aabbMin) : a.min - a.slack;
        const glm::vec3 aMax = a.dynamic ? ToGlm(pa.m_aabbMax) : a.max + a.slack;
        const glm::vec3 bMin = b.dynamic ? ToGlm(pb.m_aabbMin) : b.min - b.slack;
        const glm::vec3 bMax = b.dynamic ? ToGlm(pb.m_aabbMax) : b.max + b.slack;
        return glm::all(glm::lessThanEqual(aMin, bMax)) && glm::all(glm::lessThanEqual(bMin, aMax));
    }
    // A trigger pair of two round shapes that Bullet does not move: whether
    // they overlap is a distance between two segments (a sphere's is a
    // point), so neither Bullet object, algorithm nor manifold is needed.
    static bool Exact(const Entry& a, const Entry& b) {
        return a.round != kNotRound && b.round != kNotRound && (a.trigger || b.trigger);
    }
    // The contact Bullet would report for an exact pair: the closest points
    // of the two core segments, pushed out by the radii. Kept, as Bullet
    // keeps points, while within the smaller contact distance.
    void Touch(std::size_t keyA, std::size_t keyB) {
        const Entry& ea = entries[keyA];
        const Entry& eb = entries[keyB];
        const Round& ra = rounds[keyA];
        const Round& rb = rounds[keyB];
        const glm::vec3 ua = Axis(ea);
        const glm::vec3 ub = Axis(eb);
        // A(s) = a + s ua, s in [-ha, ha]; B(t) = b + t ub, t in [-hb, hb].
        const glm::vec3 r = ea.position - eb.position;
        const float k = glm::dot(ua, ub);
        const float c = glm::dot(ua, r);
        const float f = glm::dot(ub, r);
        const float across = 1.0f - k * k;
        float s = across > 1e-6f ? std::clamp((k * f - c) / across, -ra.half, ra.half) : 0.0f;
        float t = f + s * k;
        if (t < -rb.half || t > rb.half) {
            t = std::clamp(t, -rb.half, rb.half);
            s = std::clamp(t * k - c, -ra.half, ra.half);
        }
        const glm::vec3 onA = ea.position + s * ua;
        const glm::vec3 onB = eb.position + t * ub;
        const glm::vec3 gap = onA - onB;
        const float length = glm::length(gap);
        const float distance = length - (ra.radius + rb.radius);
        if (!(distance <= std::min(ea.slack, eb.slack))) return;  // a pose gone bad (NaN) touches nothing
        // Cores that meet have no direction between them: Bullet's choice for spheres.
        const glm::vec3 normal = length > 1e-6f ? gap / length : glm::vec3(1.0f, 0.0f, 0.0f);
        touches.push_back({ra.userIndex, rb.userIndex, distance, onB + normal * rb.radius, normal});
    }
    // A capsule's axis in the world (a column of its rotation, as Bullet
    // normalises it); a sphere's point has none.
    static glm::vec3 Axis(const Entry& e) {
        if (e.round == kSphere) return glm::vec3(0.0f);
        const glm::quat& q = e.rotation;
        const float n = 2.0f / (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        switch (e.round - kCapsuleX) {
        case 0: return {1.0f - n * (y * y + z * z), n * (x * y + w * z), n * (x * z - w * y)};
        case 1: return {n * (x * y - w * z), 1.0f - n * (x * x + z * z), n * (y * z + w * x)};
        default: return {n * (x * z + w * y), n * (y * z - w * x), 1.0f - n * (x * x + y * y)};
        }
    }
};
static_assert(sizeof(Staging::Entry) == 64);
static_assert(sizeof(Staging::Round) == 16);

// Bullet tests every pair whose broadphase boxes overlap, and those boxes are
// loose (they are refitted only now and then). This dispatcher skips a pair
// whose shapes are apart by their exact boxes and which held no contact point
// after its last test: such a test could find nothing. The pairs it does test
// get their bodies' staged poses first, except trigger pairs of two round
// shapes that Bullet does not move: those are decided from the staged poses
// (Staging::Touch) and never reach Bullet's narrowphase.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, Staging& staging) : btCollisionDispatcher(configuration), m_staging(staging) {
        setNearCallback(&Dispatcher::Near);
    }

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(base);
        GridBroadphase::KeepKeys(pair);
        const int keyA = GridBroadphase::Key0(pair);
        const int keyB = GridBroadphase::Key1(pair);
        if (keyA >= 0 && keyB >= 0) {
            const auto a = static_cast<std::size_t>(keyA);
            const auto b = static_cast<std::size_t>(keyB);
            Staging& staging = self.m_staging;
            if (Staging::Exact(staging.entries[a], staging.entries[b])) {
                // Decided afresh each step from the staged poses: nothing is
                // held between steps, and the poses stay staged.
                if (Staging::MayTouch(staging.entries[a], *pair.m_pProxy0, staging.entries[b], *pair.m_pProxy1)) staging.Touch(a, b);
                return;
            }
            if (!HeldPoints(pair) && !Staging::MayTouch(staging.entries[a], *pair.m_pProxy0, staging.entries[b], *pair.m_pProxy1)) return;
            if (staging.entries[a].dirty) staging.Apply(a);
            if (staging.entries[b].dirty) staging.Apply(b);
        }
        defaultNearCallback(pair, base, info);
        int points = 0;
        if (pair.m_algorithm) {
            self.m_manifolds.resizeNoInitialize(0);
            pair.m_algorithm->getAllContactManifolds(self.m_manifolds);
            for (int k = 0; k < self.m_manifolds.size(); ++k) points += self.m_manifolds[k]->getNumContacts();
        }
        GridBroadphase::SetFlag(pair, points > 0);
    }

public:
    // Whether the pair held contact points after its last test: the pair's flag.
    static bool HeldPoints(const btBroadphasePair& pair) { return GridBroadphase::Flag(pair); }

private:
    Staging& m_staging;
    btManifoldArray m_manifolds;
};

// Static and kinematic objects refresh their bounds when they are moved
// (Move), so only the bodies that Bullet itself moves need it here; the base
// version would recompute the bounds of every object on every step.
class Dynamics final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int k = 0; k < m_nonStaticRigidBodies.size(); ++k) {
            btRigidBody* body = m_nonStaticRigidBodies[k];
            if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
        }
    }

    // A kinematic body's velocity comes from its last pose; after a stretch of
    // collision-only steps that pose is stale, so start from the current one.
    void ResetKinematicHistory() {
        for (int k = 0; k < m_nonStaticRigidBodies.size(); ++k) {
            btRigidBody* body = m_nonStaticRigidBodies[k];
            if (body->isKinematicObject()) {
                body->setInterpolationWorldTransform(body->getWorldTransform());
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
            }
        }
    }
};

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s) {
    switch (s.kind) {
    case ShapeKind::Box:
        return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Capsule:
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.cylinder);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.cylinder);
        return std::make_unique<btCapsuleShape>(s.radius, s.cylinder);
    }
    return nullptr;
}

// Bodies of one size share one Bullet shape (shapes are never changed once made).
using ShapeKey = std::array<float, 7>;

ShapeKey KeyOf(const ShapeDesc& s) {
    const bool box = s.kind == ShapeKind::Box;
    return {static_cast<float>(s.kind), box ? s.halfExtents.x : 0.0f, box ? s.halfExtents.y : 0.0f, box ? s.halfExtents.z : 0.0f,
            box ? 0.0f : s.radius, s.kind == ShapeKind::Capsule ? s.cylinder : 0.0f,
            s.kind == ShapeKind::Capsule ? static_cast<float>(s.axis) : 0.0f};
}

struct SharedShape {
    std::unique_ptr<btCollisionShape> shape;
    int users = 0;
};

} // namespace

struct Body {
    // Static bodies and kinematic triggers: nothing for the solver, so no
    // btRigidBody (half the size, and never in the dynamics world's lists).
    btCollisionObject plain;
    std::unique_ptr<btRigidBody> rigidBody;  // dynamic bodies and solid kinematic ones
    btCollisionObject* object = nullptr;     // one of the two
    std::map<ShapeKey, SharedShape>::iterator shape;
    std::optional<Body>* home = nullptr;     // its place in the pool
    std::uint32_t key = 0;                   // into Staging::entries
    Motion motion = Motion::Static;
    btRigidBody* rigid() const { return rigidBody.get(); }
};

struct BulletWorld::Parts {
    btDefaultCollisionConfiguration configuration;
    Staging staging;
    Dispatcher dispatcher{&configuration, staging};
    GridBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::map<ShapeKey, SharedShape> shapes;
    // Stable addresses, reused after Destroy; made in creation order, so
    // bodies made together (a level's walkers) sit together in memory.
    std::deque<std::optional<Body>> bodies;
    std::vector<std::optional<Body>*> freeBodies;
    std::vector<std::uint32_t> freeKeys;
    btManifoldArray manifolds;  // scratch for Contacts
    // Last: it goes first, while the bodies and shapes it lists still exist.
    Dynamics world{&dispatcher, &broadphase, &solver, &configuration};

    std::optional<Body>& NewBody() {
        if (freeBodies.empty()) return bodies.emplace_back();
        std::optional<Body>& at = *freeBodies.back();
        freeBodies.pop_back();
        return at;
    }
};

BulletWorld::BulletWorld() : m_parts(std::make_unique<Parts>()) {
    m_parts->world.setForceUpdateAllAabbs(false);
    m_parts->world.setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() = default;

Body* BulletWorld::Create(const BodyDesc& d) {
    std::optional<Body>& at = m_parts->NewBody();
    Body* body = &at.emplace();
    body->home = &at;
    const auto [shape, made] = m_parts->shapes.try_emplace(KeyOf(d.shape));
    if (made) shape->second.shape = MakeShape(d.shape);
    ++shape->second.users;
    body->shape = shape;
    btCollisionShape* form = shape->second.shape.get();
    body->motion = d.motion;
    const btTransform pose = MakeTransform(d.position, d.rotation);
    int flags = 0;
    if (d.motion == Motion::Static || (d.motion == Motion::Kinematic && d.trigger)) {
        btCollisionObject* object = &body->plain;
        object->setCollisionShape(form);
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        flags = d.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        body->object = object;
    } else {
        const bool dynamic = d.motion == Motion::Dynamic;
        const btScalar mass = dynamic ? d.mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) form->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, form, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = d.friction;
        info.m_restitution = d.restitution;
        info.m_linearDamping = d.linearDamping;
        info.m_angularDamping = d.angularDamping;
        auto rigid = std::make_unique<btRigidBody>(info);
        if (dynamic) {
            rigid->setLinearFactor(ToBt(d.linearFactor));
            rigid->setAngularFactor(ToBt(d.angularFactor));
            rigid->setLinearVelocity(ToBt(d.velocity * d.linearFactor));
            rigid->setAngularVelocity(ToBt(d.angularVelocity * d.angularFactor));
            if (!d.useGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        } else {
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        body->rigidBody = std::move(rigid);
        body->object = body->rigidBody.get();
    }
    btCollisionObject* object = body->object;
    object->setFriction(d.friction);
    object->setRestitution(d.restitution);
    if (d.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(object->getCollisionFlags() | flags);
    object->setUserIndex(d.userIndex);
    if (m_parts->freeKeys.empty()) {
        body->key = static_cast<std::uint32_t>(m_parts->staging.entries.size());
        m_parts->staging.entries.emplace_back();
        m_parts->staging.objects.emplace_back();
        m_parts->staging.proxies.emplace_back();
        m_parts->staging.rounds.emplace_back();
    } else {
        body->key = m_parts->freeKeys.back();
        m_parts->freeKeys.pop_back();
    }
    m_parts->staging.objects[body->key] = object;
    Staging::Entry& box = m_parts->staging.entries[body->key];
    box = Staging::Entry{};
    box.still = d.motion == Motion::Static;
    box.dynamic = d.motion == Motion::Dynamic;
    box.position = d.position;
    box.rotation = d.rotation;
    box.trigger = d.trigger;
    if (d.motion != Motion::Dynamic && d.shape.kind != ShapeKind::Box) {
        box.round = d.shape.kind == ShapeKind::Sphere ? Staging::kSphere
                                                      : static_cast<std::uint8_t>(Staging::kCapsuleX + std::clamp(d.shape.axis, 0, 2));
        Staging::Round& round = m_parts->staging.rounds[body->key];
        round.radius = d.shape.radius;
        round.half = d.shape.kind == ShapeKind::Capsule ? 0.5f * d.shape.cylinder : 0.0f;
        round.userIndex = d.userIndex;
    }
    box.slack = form->getContactBreakingThreshold(gContactBreakingThreshold);
    btVector3 shapeMin;
    btVector3 shapeMax;
    form->getAabb(pose, shapeMin, shapeMax);
    box.min = ToGlm(shapeMin);
    box.max = ToGlm(shapeMax);
    // Objects that behaviours move must be tested even when nothing near them
    // moves; only dynamic bodies may fall asleep.
    if (d.motion != Motion::Dynamic) object->forceActivationState(DISABLE_DEACTIVATION);

    if (btRigidBody* rigid = body->rigid()) {
        if (d.motion == Motion::Dynamic && m_dynamicCount++ == 0) {
            m_parts->staging.ApplyAll();
            m_parts->world.ResetKinematicHistory();
        }
        m_parts->world.addRigidBody(rigid, d.group, d.mask);
    } else {
        m_parts->world.addCollisionObject(object, d.group, d.mask);
    }
    GridBroadphase::SetKey(*object->getBroadphaseHandle(), static_cast<int>(body->key));
    m_parts->staging.proxies[body->key] = object->getBroadphaseHandle();
    return body;
}

void BulletWorld::Destroy(Body* body) {
    if (!body) return;
    m_parts->world.removeCollisionObject(body->object);
    m_parts->staging.entries[body->key] = Staging::Entry{};
    m_parts->staging.objects[body->key] = nullptr;
    m_parts->staging.proxies[body->key] = nullptr;
    m_parts->staging.rounds[body->key] = Staging::Round{};
    m_parts->freeKeys.push_back(body->key);
    if (body->motion == Motion::Dynamic) --m_dynamicCount;
    const auto shape = body->shape;
    std::optional<Body>* at = body->home;
    at->reset();
    m_parts->freeBodies.push_back(at);
    if (--shape->second.users == 0) m_parts->shapes.erase(shape);
}

std::uint32_t BulletWorld::Key(const Body* body) const { return body->key; }

void BulletWorld::Place(std::uint32_t key, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& shapeMin,
                        const glm::vec3& shapeMax) {
    Staging::Entry& e = m_parts->staging.entries[key];
    e.position = position;
    e.rotation = rotation;
    e.dirty = true;
    e.min = shapeMin;
    e.max = shapeMax;
}

void BulletWorld::SetBounds(std::uint32_t key, const glm::vec3& min, const glm::vec3& max) {
    m_parts->broadphase.setAabb(m_parts->staging.proxies[key], ToBt(min), ToBt(max), &m_parts->dispatcher);
}

void BulletWorld::Teleport(Body* body, const glm::vec3& position, const glm::quat& rotation) {
    m_parts->staging.entries[body->key].dirty = false;
    const btTransform pose = MakeTransform(position, rotation);
    body->object->setWorldTransform(pose);
    body->object->setInterpolationWorldTransform(pose);
    body->object->activate(true);
    m_parts->world.updateSingleAabb(body->object);
}

void BulletWorld::Pose(const Body* body, glm::vec3& position, glm::quat& rotation) const {
    if (const Staging::Entry& p = m_parts->staging.entries[body->key]; p.dirty) {
        position = p.position;
        rotation = glm::normalize(p.rotation);
        return;
    }
    const btTransform& pose = body->object->getWorldTransform();
    position = ToGlm(pose.getOrigin());
    rotation = glm::normalize(ToGlm(pose.getRotation()));
}

bool BulletWorld::Awake(const Body* body) const { return body->object->isActive(); }
void BulletWorld::Wake(Body* body) { body->object->activate(true); }

glm::vec3 BulletWorld::Velocity(const Body* body) const {
    const btRigidBody* r = body->rigid();
    return r ? ToGlm(r->getLinearVelocity()) : glm::vec3(0.0f);
}
glm::vec3 BulletWorld::AngularVelocity(const Body* body) const {
    const btRigidBody* r = body->rigid();
    return r ? ToGlm(r->getAngularVelocity()) : glm::vec3(0.0f);
}
void BulletWorld::SetVelocity(Body* body, const glm::vec3& v) {
    if (btRigidBody* r = body->rigid(); r && body->motion == Motion::Dynamic) {
        r->setLinearVelocity(ToBt(v) * r->getLinearFactor());
        r->activate(true);
    }
}
void BulletWorld::SetAngularVelocity(Body* body, const glm::vec3& w) {
    if (btRigidBody* r = body->rigid(); r && body->motion == Motion::Dynamic) {
        r->setAngularVelocity(ToBt(w) * r->getAngularFactor());
        r->activate(true);
    }
}
void BulletWorld::ApplyForce(Body* body, const glm::vec3& f) {
    if (btRigidBody* r = body->rigid(); r && body->motion == Motion::Dynamic) {
        r->applyCentralForce(ToBt(f));
        r->activate(true);
    }
}
void BulletWorld::ApplyImpulse(Body* body, const glm::vec3& j) {
    if (btRigidBody* r = body->rigid(); r && body->motion == Motion::Dynamic) {
        r->applyCentralImpulse(ToBt(j));
        r->activate(true);
    }
}
void BulletWorld::ApplyTorque(Body* body, const glm::vec3& t) {
    if (btRigidBody* r = body->rigid(); r && body->motion == Motion::Dynamic) {
        r->applyTorque(ToBt(t));
        r->activate(true);
    }
}
void BulletWorld::ApplyTorqueImpulse(Body* body, const glm::vec3& j) {
    if (btRigidBody* r = body->rigid(); r && body->motion == Motion::Dynamic) {
        r->applyTorqueImpulse(ToBt(j));
        r->activate(true);
    }
}
void BulletWorld::SetGravity(const glm::vec3& g) {
    m_parts->world.setGravity(ToBt(g));
    // Bullet updates only awake bodies; sleeping ones keep the old gravity.
    btCollisionObjectArray& objects = m_parts->world.getCollisionObjectArray();
    for (int k = 0; k < objects.size(); ++k) {
        btRigidBody* r = btRigidBody::upcast(objects[k]);
        if (r && !r->isStaticOrKinematicObject() && !(r->getFlags() & BT_DISABLE_WORLD_GRAVITY)) r->setGravity(ToBt(g));
    }
}

void BulletWorld::Step(float dt) {
    m_parts->staging.touches.clear();
    if (m_dynamicCount > 0) {
        // Kinematic bodies' velocities come from their poses: all must be current.
        m_parts->staging.ApplyAll();
        m_parts->world.stepSimulation(dt, 0, dt);
    } else {
        m_parts->world.performDiscreteCollisionDetection();
    }
}

void BulletWorld::Contacts(std::vector<Contact>& out) const {
    // Only pairs that held points after their test this step have any: the
    // pair array is read in order, and no other manifold is touched.
    btBroadphasePairArray& pairs = m_parts->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    btManifoldArray& manifolds = m_parts->manifolds;
    for (int k = 0; k < pairs.size(); ++k) {
        const btBroadphasePair& pair = pairs[k];
        if (!Dispatcher::HeldPoints(pair) || !pair.m_algorithm) continue;
        manifolds.resizeNoInitialize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int j = 0; j < manifolds.size(); ++j) {
            const btPersistentManifold* m = manifolds[j];
            const int points = m->getNumContacts();
            if (points == 0) continue;
            int deepest = 0;
            for (int p = 1; p < points; ++p)
                if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
            const btManifoldPoint& pt = m->getContactPoint(deepest);
            Contact c;
            c.a = m->getBody0()->getUserIndex();
            c.b = m->getBody1()->getUserIndex();
            c.distance = pt.getDistance();
            c.point = ToGlm(pt.getPositionWorldOnB());
            c.normal = ToGlm(pt.m_normalWorldOnB);
            out.push_back(c);
        }
    }
    out.insert(out.end(), m_parts->staging.touches.begin(), m_parts->staging.touches.end());
}

} // namespace engine::physics
