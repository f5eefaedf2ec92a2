// The level stress workload (shared/bench/WORKLOAD.md) on our engine: N prey
// walking square routes between waypoint triggers, fleeing the player animal,
// eaten by its eating volume; the player on a rail breaking props. Everything
// goes through the engine's ordinary API: objects, tags, behaviours, the
// animator, colliders on layers, and headless Engine::Frame calls.
//
// Compare the counters with `python3 shared/bench/model.py N`.
#include "stress/StressWorkload.h"

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collision.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace stress {
namespace {

using engine::GameObject;

// ---- The workload's constants ----------------------------------------------
constexpr std::uint32_t kSeed = 0x5EED2026u;
constexpr float kDt = 1.0f / 60.0f;   // seconds per frame and per physics step
constexpr double kPitch = 40.0;       // units between route centres
constexpr double kHalfSide = 15.0;    // units: route squares are 30 wide
constexpr int kPreyPerRoute = 16;
constexpr float kWaypointRadius = 2.0f;
constexpr float kPreyRadius = 0.5f;
constexpr float kPreyHeight = 2.0f;   // end to end
constexpr float kEatRadius = 2.5f;
constexpr float kBodyRadius = 1.0f;
constexpr float kRunDistance = 20.0f;
constexpr float kWalkSpeed = 1.0f;    // units/s
constexpr float kRunSpeed = 3.0f;     // units/s
constexpr double kLoopHalf = 55.0;    // the player's loop: corners at (+-55, +-55)
constexpr double kLoopLength = 8.0 * kLoopHalf;
constexpr double kPlayerSpeed = 22.0; // units/s
constexpr double kPlayerStart = 55.0; // arc position at frame 0
constexpr int kPathPropsMax = 64;
constexpr double kBand = 3.0;         // path props sit within this of the loop
constexpr double kPropClear = 8.0;    // a placed prop keeps this far from the player
constexpr double kRespawnClear = 6.0; // a respawned prey keeps this far from the player

// Collision layers: prey meet waypoints and the eating volume; the player's
// body meets props; nothing else is ever tested.
constexpr int kPreyLayer = 8;
constexpr int kWaypointLayer = 9;
constexpr int kEatLayer = 10;
constexpr int kBodyLayer = 11;
constexpr int kPropLayer = 12;
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

// ---- Seeded draws ----------------------------------------------------------
std::uint32_t H32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
double U(std::uint32_t stream, std::uint32_t a, std::uint32_t b) {
    return H32(H32(H32(kSeed ^ stream) ^ a) ^ b) / 4294967296.0;
}
enum Stream : std::uint32_t { kPreyStart = 1, kPreyRespawn = 2, kPropPlace = 3 };

struct LoopPoint {
    double x, z;    // on the loop
    double nx, nz;  // outward normal
};
LoopPoint OnLoop(double s) {
    s = std::fmod(s, kLoopLength);
    if (s < 0) s += kLoopLength;
    const int side = std::min(3, static_cast<int>(s / (2.0 * kLoopHalf)));
    const double d = s - side * 2.0 * kLoopHalf;
    const double a = kLoopHalf;
    switch (side) {
    case 0: return {-a + d, -a, 0, -1};
    case 1: return {a, -a + d, 1, 0};
    case 2: return {a - d, a, 0, 1};
    default: return {-a, a - d, -1, 0};
    }
}
glm::vec3 PlayerAt(std::uint64_t frame) {
    const LoopPoint p = OnLoop(kPlayerStart + kPlayerSpeed * static_cast<double>(frame) * (1.0 / 60.0));
    return {static_cast<float>(p.x), 0.0f, static_cast<float>(p.z)};
}
double Distance2D(double ax, double az, double bx, double bz) { return std::hypot(ax - bx, az - bz); }

// ---- The level -------------------------------------------------------------
// What every behaviour of the level shares: geometry and the counters.
struct Level {
    int n = 0;
    int grid = 0;
    int routes = 0;
    double worldMin = 0.0;
    double worldMax = 0.0;
    int pathProps = 0;
    std::vector<std::array<glm::dvec2, 4>> corners;  // per route, in walking order
    std::vector<std::array<GameObject*, 4>> waypoints;  // per route, in walking order

    // Counted when the frame they belong to is a measured one.
    std::uint64_t firstMeasured = 0;
    std::uint64_t lastMeasured = 0;
    std::int64_t eats = 0;
    std::int64_t advances = 0;
    std::int64_t propHits = 0;
    std::int64_t runFrames = 0;

    bool Measured(std::uint64_t frame) const { return frame >= firstMeasured && frame <= lastMeasured; }
    // Physics events of a frame's moves arrive at the next frame's step.
    static std::uint64_t EventFrame() { return engine::Time::frameCount() - 1; }

    Level(int preyCount, int warmup, int measured)
        : n(preyCount), firstMeasured(static_cast<std::uint64_t>(warmup) + 1),
          lastMeasured(static_cast<std::uint64_t>(warmup + measured)) {
        grid = std::max(3, static_cast<int>(std::ceil(std::sqrt(preyCount / static_cast<double>(kPreyPerRoute)))));
        routes = grid * grid;
        const int half = grid / 2;
        worldMin = -kPitch * half - kPitch / 2;
        worldMax = kPitch * (grid - 1 - half) + kPitch / 2;
        pathProps = std::min(preyCount / 4, kPathPropsMax);
        corners.resize(static_cast<std::size_t>(routes));
        for (int r = 0; r < routes; ++r) {
            const double cx = kPitch * (r % grid - half);
            const double cz = kPitch * (r / grid - half);
            corners[static_cast<std::size_t>(r)] = {glm::dvec2(cx - kHalfSide, cz - kHalfSide), glm::dvec2(cx + kHalfSide, cz - kHalfSide),
                                                    glm::dvec2(cx + kHalfSide, cz + kHalfSide), glm::dvec2(cx - kHalfSide, cz + kHalfSide)};
        }
    }
};

// A waypoint of a route: turns the prey that walks into it towards the next one.
class Waypoint final : public engine::Behaviour {
    ENGINE_COMPONENT(Waypoint)
public:
    Level* level = nullptr;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A prey: flees the player animal when it is near, walks its route otherwise.
class Prey final : public engine::Behaviour {
    ENGINE_COMPONENT(Prey)
public:
    // What Update reads first; its route's waypoint objects are shared with
    // the other prey of the route.
    const std::array<GameObject*, 4>* route = nullptr;
    int target = 0;  // index into route
    std::uint32_t index = 0;
    Level* level = nullptr;
    std::uint32_t eaten = 0;

    void Awake() override { m_animator = gameObject()->GetComponent<engine::Animator>(); }

    void Update() override {
        GameObject* self = gameObject();
        const GameObject* animal = GameObject::FindWithTag("Animal");
        // Squared distances: the same test without a square root.
        const glm::vec3 away = animal ? self->position() - animal->position() : glm::vec3(0.0f);
        const bool run = animal && glm::dot(away, away) <= kRunDistance * kRunDistance;
        // The machine only needs to hear of a change.
        if (!m_animated || run != m_running) {
            m_animator->SetBool("walk", !run);
            m_animator->SetBool("run", run);
            m_running = run;
            m_animated = true;
        }
        if (run && level->Measured(engine::Time::frameCount())) ++level->runFrames;
        const float speed = run ? kRunSpeed : kWalkSpeed;
        self->LookAt((*route)[static_cast<std::size_t>(target)]->position());
        self->Translate({0.0f, 0.0f, speed * engine::Time::deltaTime()});
    }

    void AdvanceTarget() { target = (target + 1) % 4; }

    // Back to the middle of an edge of its route, away from the player at `from`.
    void Respawn(const glm::vec3& from) {
        const auto& c = level->corners[index % static_cast<std::uint32_t>(level->routes)];
        const int first = static_cast<int>(4.0 * U(kPreyRespawn, index, eaten));
        ++eaten;
        int edge = first;
        glm::dvec2 middle{};
        for (int t = 0; t < 4; ++t) {
            edge = (first + t) % 4;
            middle = (c[static_cast<std::size_t>(edge)] + c[static_cast<std::size_t>((edge + 1) % 4)]) * 0.5;
            if (Distance2D(middle.x, middle.y, from.x, from.z) >= kRespawnClear) break;
        }
        gameObject()->SetPosition({static_cast<float>(middle.x), 0.0f, static_cast<float>(middle.y)});
        target = (edge + 1) % 4;
    }

private:
    engine::Animator* m_animator = nullptr;
    bool m_animated = false;  // the parameters have been set once
    bool m_running = false;   // what they were set to
};

void Waypoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Prey")) return;
    if (auto* prey = other.gameObject()->GetComponent<Prey>()) {
        prey->AdvanceTarget();
        if (level->Measured(Level::EventFrame())) ++level->advances;
    }
}

// A breakable prop: each time the player breaks it, it is put up elsewhere.
class Prop final : public engine::Behaviour {
    ENGINE_COMPONENT(Prop)
public:
    Level* level = nullptr;
    std::uint32_t index = 0;
    std::uint32_t draws = 0;

    void PlaceAwayFrom(double ax, double az) {
        double x = 0.0;
        double z = 0.0;
        do {
            const double u1 = U(kPropPlace, index, 2 * draws);
            const double u2 = U(kPropPlace, index, 2 * draws + 1);
            ++draws;
            if (static_cast<int>(index) < level->pathProps) {
                const LoopPoint q = OnLoop(kLoopLength * u1);
                const double offset = kBand * (2.0 * u2 - 1.0);
                x = q.x + q.nx * offset;
                z = q.z + q.nz * offset;
            } else {
                x = level->worldMin + (level->worldMax - level->worldMin) * u1;
                z = level->worldMin + (level->worldMax - level->worldMin) * u2;
            }
        } while (Distance2D(x, z, ax, az) < kPropClear);
        gameObject()->SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
    }
};

// The player animal on its rail; its body breaks the props it touches.
class PlayerRail final : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerRail)
public:
    Level* level = nullptr;
    std::uint64_t frame = 0;  // the rail's own frame count: P(frame) after each Update

    void Update() override { gameObject()->SetPosition(PlayerAt(++frame)); }

    void OnCollisionEnter(const engine::Collision& hit) override {
        if (!hit.gameObject->CompareTag("Prop")) return;
        if (auto* prop = hit.gameObject->GetComponent<Prop>()) {
            if (level->Measured(Level::EventFrame())) ++level->propHits;
            const glm::vec3 here = gameObject()->position();
            prop->PlaceAwayFrom(here.x, here.z);
        }
    }
};

// The player's eating volume: a prey that comes inside is eaten.
class EatingVolume final : public engine::Behaviour {
    ENGINE_COMPONENT(EatingVolume)
public:
    Level* level = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.gameObject()->CompareTag("Prey")) return;
        if (auto* prey = other.gameObject()->GetComponent<Prey>()) {
            if (level->Measured(Level::EventFrame())) ++level->eats;
            prey->Respawn(gameObject()->position());
        }
    }
};

engine::ColliderDef OnLayer(int layer, bool trigger) {
    engine::ColliderDef def = engine::DefaultColliderDef();
    def.layer = layer;
    def.isTrigger = trigger;
    return def;
}

engine::RigidbodyDef Kinematic() {
    engine::RigidbodyDef def = engine::DefaultRigidbodyDef();
    def.isKinematic = true;
    return def;
}

// Builds the scene; creation order is also the order behaviours start and
// update in (the player moves before the prey look for it).
void BuildLevel(Level& level) {
    engine::PhysicsWorld& physics = engine::Engine::Current().physics();
    physics.SetFixedTimeStep(kDt);
    physics.SetGravity({0.0f, 0.0f, 0.0f});
    physics.SetLayerMask(kPreyLayer, Bit(kWaypointLayer) | Bit(kEatLayer));
    physics.SetLayerMask(kWaypointLayer, Bit(kPreyLayer));
    physics.SetLayerMask(kEatLayer, Bit(kPreyLayer));
    physics.SetLayerMask(kBodyLayer, Bit(kPropLayer));
    physics.SetLayerMask(kPropLayer, Bit(kBodyLayer));

    std::vector<std::array<GameObject*, 4>>& waypoints = level.waypoints;
    waypoints.resize(static_cast<std::size_t>(level.routes));
    for (int r = 0; r < level.routes; ++r) {
        for (int q = 0; q < 4; ++q) {
            const glm::dvec2 at = level.corners[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)];
            GameObject* w = GameObject::Create("Waypoint");
            w->SetTag("NextPoint");
            w->SetPosition({static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)});
            engine::ColliderDef def = OnLayer(kWaypointLayer, true);
            def.radius = kWaypointRadius;
            w->AddComponent<engine::SphereCollider>(def);
            w->AddComponent<Waypoint>()->level = &level;
            waypoints[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)] = w;
        }
    }

    GameObject* player = GameObject::Create("Player");
    player->SetTag("Animal");
    player->SetPosition(PlayerAt(0));
    engine::ColliderDef body = OnLayer(kBodyLayer, false);
    body.radius = kBodyRadius;
    player->AddComponent<engine::SphereCollider>(body);
    player->AddComponent<engine::Rigidbody>(Kinematic());
    player->AddComponent<PlayerRail>()->level = &level;
    GameObject* mouth = GameObject::Create("EatingVolume", player);
    mouth->SetTag("Player");
    engine::ColliderDef eat = OnLayer(kEatLayer, true);
    eat.radius = kEatRadius;
    mouth->AddComponent<engine::SphereCollider>(eat);
    mouth->AddComponent<EatingVolume>()->level = &level;

    // Route by route: the prey that meet at a route's waypoints are made
    // together, so their objects and bodies sit together in memory (objects
    // that live together are created together). Each keeps its index.
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max(level.n, 0)));
    for (int first = 0; first < std::min(level.n, level.routes); ++first)
        for (int i = first; i < level.n; i += level.routes) order.push_back(i);
    for (const int i : order) {
        const auto ui = static_cast<std::uint32_t>(i);
        const int r = i % level.routes;
        const int edge = (i / level.routes) % 4;
        const double t = 0.2 + 0.6 * U(kPreyStart, ui, 0);
        const auto& c = level.corners[static_cast<std::size_t>(r)];
        const glm::dvec2 a = c[static_cast<std::size_t>(edge)];
        const glm::dvec2 b = c[static_cast<std::size_t>((edge + 1) % 4)];
        const glm::dvec2 at = a + (b - a) * t;

        GameObject* o = GameObject::Create("Prey");
        o->SetTag("Prey");
        o->SetPosition({static_cast<float>(at.x), 0.0f, static_cast<float>(at.y)});
        engine::ColliderDef capsule = OnLayer(kPreyLayer, true);
        capsule.radius = kPreyRadius;
        capsule.height = kPreyHeight;
        capsule.direction = engine::Axis::Y;
        o->AddComponent<engine::CapsuleCollider>(capsule);
        o->AddComponent<engine::Rigidbody>(Kinematic());
        auto* animator = o->AddComponent<engine::Animator>();
        animator->AddParameter("walk", engine::Animator::ParamType::Bool);
        animator->AddParameter("run", engine::Animator::ParamType::Bool);
        animator->AddState("walk", 1.0f);
        animator->AddState("run", 1.0f);
        animator->AddTransition("walk", "run", "run", true);
        animator->AddTransition("run", "walk", "walk", true);
        auto* prey = o->AddComponent<Prey>();
        prey->level = &level;
        prey->index = ui;
        prey->route = &waypoints[static_cast<std::size_t>(r)];
        prey->target = (edge + 1) % 4;
    }

    const glm::vec3 start = PlayerAt(0);
    for (int j = 0; j < level.n / 4; ++j) {
        GameObject* o = GameObject::Create("Prop");
        o->SetTag("Prop");
        o->AddComponent<engine::BoxCollider>(OnLayer(kPropLayer, false));  // 1 x 1 x 1
        auto* prop = o->AddComponent<Prop>();
        prop->level = &level;
        prop->index = static_cast<std::uint32_t>(j);
        prop->PlaceAwayFrom(start.x, start.z);
    }
}

} // namespace

StressResult RunStress(int n, int warmup, int frames) {
    Level level(n, warmup, frames);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(frames));
    {
        engine::Engine engine;
        engine.RegisterScene({"LevelStress", 0, [&level] { BuildLevel(level); }});
        engine.LoadNow("LevelStress");
        engine.RunFrames(warmup, kDt);
        for (int k = 0; k < frames; ++k) {
            const auto begin = std::chrono::steady_clock::now();
            engine.Frame(kDt);
            const auto end = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double>(end - begin).count() * 1e3);
        }
        // Untimed: delivers the events of the last measured frame's moves.
        engine.Frame(kDt);
    }
    StressResult result;
    result.n = n;
    if (!frameMs.empty()) {
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t m = sorted.size();
        result.medianMs = m % 2 ? sorted[m / 2] : 0.5 * (sorted[m / 2 - 1] + sorted[m / 2]);
        for (double v : frameMs) result.meanMs += v;
        result.meanMs /= static_cast<double>(m);
        result.totalSeconds = result.meanMs * static_cast<double>(m) / 1e3;
    }
    result.eats = level.eats;
    result.advances = level.advances;
    result.propHits = level.propHits;
    result.runFrames = level.runFrames;
    return result;
}

std::string ResultLine(const char* engineName, const StressResult& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s N=%d ms_per_frame_mean=%.4f ms_per_frame_median=%.4f eats=%lld advances=%lld prop_hits=%lld run_frames=%lld",
                  engineName, r.n, r.meanMs, r.medianMs, static_cast<long long>(r.eats), static_cast<long long>(r.advances),
                  static_cast<long long>(r.propHits), static_cast<long long>(r.runFrames));
    return line;
}

} // namespace stress
