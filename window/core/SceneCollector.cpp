/*
 * Turns the object tree into a flat list of draw items, and that list into batches per mesh.
 * Collect sends a Walker down from each root with two world matrices, the followed-object flag,
 * the index of the nearest animated ancestor and what that ancestor is doing. An enabled Look
 * becomes one item, or one per model part, through Walker::Add, which also grows the bounds. After
 * the walk the measured heights go back to the animation poser, so a pose works with the size from
 * an earlier Collect. BuildPass then filters the items against a Frustum and writes one contiguous
 * run per mesh.
 */
#include "window/core/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Look.h"

namespace render {

// The first box replaces the zero corners instead of joining them; otherwise a lone box from 5 to
// 6 would give bounds reaching back to the origin.
void Bounds::Add(glm::vec3 lo, glm::vec3 hi) {
    if (!valid) {
        min = lo;
        max = hi;
        valid = true;
        return;
    }
    min = glm::min(min, lo);
    max = glm::max(max, hi);
}

namespace {

// Where an animal's mouth holds what it eats (the game parents an eaten prey there).
constexpr const char* kCarryPoint = "CarryPoint";

// Looks exactly two levels down: a direct child with the carry point's name, then that child's own
// children. Held objects that are inactive or destroyed do not count.
bool CarriesSomething(const engine::GameObject* object) {
    for (const engine::GameObject* child : object->children())
        if (child->name() == kCarryPoint)
            for (const engine::GameObject* held : child->children())
                if (held->activeSelf() && !held->destroyed()) return true;
    return false;
}

// The state of one Collect call. It refers to the collector's posers and to the caller's output,
// so it must not outlive that call.
struct Walker {
    const engine::GameObject* player;
    double time;
    MeshLibrary& meshes;
    AnimPoser& poser;
    RigPoser& rigPoser;
    const ModelChooser& chooser;
    std::vector<glm::mat4>& partPoses;
    SceneItems& out;

    // Bounds of the nearest animated ancestor's subtree, to size its pose next frame.
    struct Animated {
        std::uint64_t id;
        Bounds bounds;
    };
    // Addressed by index rather than by pointer, because a push_back deeper in the walk may move
    // the elements.
    std::vector<Animated> animated;

    // What a model below learns from the objects above it.
    struct Above {
        Motion motion;
        bool carried = false;
        bool eating = false;
    };

    // Completes an item whose mesh and colour the caller has set, and files it in the list and the
    // bounds.
    bool Add(DrawItem& item, const MeshData& mesh, const glm::mat4& world, bool underPlayer, int animatedIndex) {
        // glm stores columns, so the transpose is what yields rows. The fourth row of an affine
        // matrix is 0, 0, 0, 1 and is left out.
        const glm::mat4 t = glm::transpose(world);
        item.instance.row0 = t[0];
        item.instance.row1 = t[1];
        item.instance.row2 = t[2];
        // World box of the mesh's box.
        const glm::vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        const glm::vec3 e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
        const glm::vec3 wc = glm::vec3(world * glm::vec4(c, 1.0f));
        const glm::mat3 a(world);
        // The absolute axes give the half size of the upright box round the turned one: half sizes
        // 1, 1, 1 turned 45 degrees about y become about 1.41, 1, 1.41.
        const glm::vec3 we = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
        item.centre = wc;
        item.radius = glm::length(we);
        item.halfSize = we;
        item.player = underPlayer;
        // Leaves before the list or any bounds are touched when the extent is NaN or infinite.
        if (!std::isfinite(item.radius)) return false;
        // Roads, lawns and fields lie on the ground: a shadow of theirs only
        // speckles the ground they lie on.
        if (we.y < 0.2f && wc.y - we.y < 0.3f) item.castShadow = false;
        out.items.push_back(item);
        out.bounds.Add(wc - we, wc + we);
        if (underPlayer) out.playerBounds.Add(wc - we, wc + we);
        if (animatedIndex >= 0) animated[static_cast<std::size_t>(animatedIndex)].bounds.Add(wc - we, wc + we);
        return true;
    }

    // Goes depth first, parent before children. `above` is a copy, so what is changed here reaches
    // this object's subtree but not its siblings.
    void Visit(const engine::GameObject* object, const glm::mat4& parentWorld, const glm::mat4& parentRest,
               bool underPlayer, int animatedIndex, Above above) {
        // An inactive or destroyed object hides its whole subtree.
        if (!object->activeSelf() || object->destroyed()) return;

        const engine::Look* look = nullptr;
        const engine::Animator* animator = nullptr;
        const engine::Animation* animation = nullptr;
        // Compares exact types, which makes the static_casts valid but passes over derived
        // classes. If an object has several components of one type, the last wins.
        for (const auto& c : object->components()) {
            const std::type_info& t = typeid(*c);
            if (t == typeid(engine::Look))
                look = static_cast<const engine::Look*>(c.get());
            else if (t == typeid(engine::Animator))
                animator = static_cast<const engine::Animator*>(c.get());
            else if (t == typeid(engine::Animation))
                animation = static_cast<const engine::Animation*>(c.get());
        }

        const glm::mat4 local = glm::translate(glm::mat4(1.0f), object->localPosition()) *
                                glm::mat4_cast(object->localRotation()) * glm::scale(glm::mat4(1.0f), object->localScale());
        glm::mat4 world = parentWorld * local;
        // Without the whole-object poses: models pose their own parts.
        const glm::mat4 rest = parentRest * local;

        const bool isPlayer = object == player;
        if (isPlayer) {
            out.hasPlayer = true;
            // Read before this object's own pose is applied below, so its lift and lunge do not
            // shake the reported position.
            out.playerPosition = glm::vec3(world[3]);
            glm::vec3 f = glm::vec3(world[2]);
            out.playerForward = glm::length(f) > 1e-6f ? glm::normalize(f) : glm::vec3(0, 0, 1);
        }
        underPlayer = underPlayer || isPlayer;
        if (object->name() == kCarryPoint) above.carried = true;

        if (animator || animation) {
            // An enabled Animator comes first, then an Animation, then a motion at its defaults.
            // The nearest animated ancestor replaces the motion and eating state for all below it,
            // while `carried` stays set once a carry point was passed.
            const Motion motion = animator && animator->enabled() ? ReadMotion(*animator)
                                  : animation                      ? ReadMotion(*animation)
                                                                   : Motion{};
            above.motion = motion;
            above.eating = CarriesSomething(object);
            const Pose pose = poser.Update(object->id(), motion, time);
            if (pose.lift != 0.0f || pose.advance != 0.0f || pose.pitch != 0.0f || pose.roll != 0.0f) {
                const glm::vec3 pivot(world[3]);
                glm::vec3 fwd = glm::vec3(world[2]);
                glm::vec3 right = glm::vec3(world[0]);
                fwd = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
                right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
                // Read from right to left: move the object's origin to zero, roll, pitch, then
                // move back with the lift and advance added. Multiplied on the left of `world`, it
                // acts in world space.
                glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot + glm::vec3(0, pose.lift, 0) + fwd * pose.advance);
                // Nose down about the right axis: +z turns towards -y.
                m = glm::rotate(m, pose.pitch, right);
                m = glm::rotate(m, pose.roll, fwd);
                m = glm::translate(m, -pivot);
                world = m * world;
            }
            // Recorded even if nothing below is drawn; such an entry keeps invalid bounds and sets
            // no height.
            animated.push_back({object->id(), {}});
            animatedIndex = static_cast<int>(animated.size() - 1);
        }

        if (look && look->enabled()) {
            std::string chosen;
            if (look->shape == engine::Shape::Mesh && chooser) chosen = chooser(*object);
            const std::string& meshName = chosen.empty() ? look->mesh : chosen;
            // A chosen model shows its own colours: the Look's were for the model it replaces.
            glm::vec4 colour = chosen.empty() ? look->color : glm::vec4(1.0f);
            const DrawnModel* model = look->shape == engine::Shape::Mesh ? meshes.FindModel(meshName) : nullptr;
            if (model && !model->parts.empty()) {
                // Exact white counts as untinted and gives way to the model's natural colour. A
                // chosen model arrives here white, so it takes this path too.
                if (colour == glm::vec4(1.0f)) colour = glm::vec4(model->naturalColour, 1.0f);
                RigState state;
                state.motion = above.motion;
                state.carried = above.carried;
                state.eating = above.eating;
                // Placed with `rest`, since the part poses already contain the motion of the whole
                // model and `world` would add it a second time.
                rigPoser.Pose(object->id(), *model, state, rest, time, partPoses);
                // When all parts share one pose, the mesh of the whole model replaces them with a
                // single item. The comparison is exact, so the smallest twitch of one part brings
                // the separate items back.
                const bool asOne = model->whole >= 0 && std::all_of(partPoses.begin(), partPoses.end(), [&](const glm::mat4& m) {
                                       return m == partPoses.front();
                                   });
                if (asOne) {
                    const MeshData& mesh = meshes.mesh(model->whole);
                    DrawItem item;
                    item.mesh = model->whole;
                    item.object = object->id();
                    item.model = model;
                    item.part = -1;
                    item.instance.colour = colour;
                    item.transparent = colour.a < 0.999f;
                    item.castShadow = look->castShadow && !item.transparent;
                    Add(item, mesh, rest * partPoses.front(), underPlayer, animatedIndex);
                }
                for (std::size_t k = 0; k < model->parts.size() && !asOne; ++k) {
                    const MeshData& mesh = meshes.mesh(model->parts[k].mesh);
                    // Skips the part but not its index, so `k` keeps matching both the model's
                    // parts and their poses.
                    if (mesh.vertices.empty()) continue;
                    DrawItem item;
                    item.mesh = model->parts[k].mesh;
                    item.object = object->id();
                    item.model = model;
                    item.part = static_cast<int>(k);
                    item.instance.colour = colour;
                    item.transparent = colour.a < 0.999f;
                    item.castShadow = look->castShadow && !item.transparent;
                    Add(item, mesh, rest * partPoses[k], underPlayer, animatedIndex);
                }
            } else {
                const int meshIndex = meshes.Find(look->shape, meshName);
                const MeshData& mesh = meshes.mesh(meshIndex);
                DrawItem item;
                item.mesh = meshIndex;
                item.object = object->id();
                if (colour == glm::vec4(1.0f)) colour = glm::vec4(mesh.naturalColour, 1.0f);
                item.instance.colour = colour;
                item.transparent = colour.a < 0.999f;
                item.castShadow = look->castShadow && !item.transparent;
                // A plain mesh has no parts to pose, so it takes its motion from `world`.
                Add(item, mesh, world, underPlayer, animatedIndex);
            }
        }

        for (const engine::GameObject* child : object->children())
            Visit(child, world, rest, underPlayer, animatedIndex, above);
    }
};

} // namespace

// Rebuilds `out` from scratch. The roots must not be null, as Visit reads each at once.
void SceneCollector::Collect(const std::vector<engine::GameObject*>& roots, const engine::GameObject* player, double time,
                             MeshLibrary& meshes, SceneItems& out) {
    out = SceneItems{};
    Walker w{player, time, meshes, m_poser, m_rigPoser, m_chooser, m_partPoses, out, {}};
    for (const engine::GameObject* root : roots) w.Visit(root, glm::mat4(1.0f), glm::mat4(1.0f), false, -1, {});
    // Waits for the end of the walk, because an ancestor's bounds are complete only when its whole
    // subtree has been visited.
    for (const auto& a : w.animated)
        if (a.bounds.valid) m_poser.SetHeight(a.id, a.bounds.size().y);
    m_poser.Prune(time);
    m_rigPoser.Prune(time);
}

// A point is inside when -w <= x, y, z <= w in clip space. Each of these six inequalities is the w
// row plus or minus another row, which gives one plane; m[column][row] picks the rows out.
Frustum Frustum::FromMatrix(const glm::mat4& m) {
    Frustum f;
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    // With a unit normal the plane equation gives a true distance, which Intersects needs to
    // compare with a radius. A zero normal is left alone to avoid dividing by zero.
    for (auto& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

// May keep a sphere that lies just outside a corner, but does not reject one that reaches inside.
// At distance -3 from a plane, radius 5 stays and radius 2 goes.
bool Frustum::Intersects(glm::vec3 centre, float radius) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

void BuildPass(const std::vector<DrawItem>& items, const Frustum& frustum, PassKind kind, std::size_t meshCount,
               PassInstances& out, const glm::vec3* eye) {
    out.instances.clear();
    out.batches.clear();
    // Counting sort by mesh: two passes over the items, no comparisons.
    std::vector<std::uint32_t> counts(meshCount + 1, 0);
    std::vector<const DrawItem*> chosen;
    chosen.reserve(items.size());
    for (const DrawItem& item : items) {
        const bool wanted = kind == PassKind::Opaque        ? !item.transparent
                            : kind == PassKind::Transparent ? item.transparent
                                                            : item.castShadow;
        if (!wanted || !frustum.Intersects(item.centre, item.radius)) continue;
        // Dropped before counting, so that the counts, the offsets and the instances written at
        // the end agree.
        if (item.mesh < 0 || static_cast<std::size_t>(item.mesh) >= meshCount) continue;
        chosen.push_back(&item);
        ++counts[static_cast<std::size_t>(item.mesh)];
    }
    std::vector<std::uint32_t> next(meshCount, 0);
    std::uint32_t at = 0;
    // Running sums give each mesh its start: counts 2, 0, 3 make batches at 0 and 2, no batch for
    // the middle mesh, and a total of 5.
    for (std::size_t m = 0; m < meshCount; ++m) {
        if (counts[m] == 0) continue;
        out.batches.push_back({static_cast<int>(m), at, counts[m]});
        next[m] = at;
        at += counts[m];
    }
    if (eye) {
        const glm::vec3 from = *eye;
        const bool farFirst = kind == PassKind::Transparent;
        // Sorting before the scatter is enough, as the scatter keeps this order within each mesh;
        // the batches themselves stay in mesh order. Squared distances sort the same way as
        // distances.
        std::stable_sort(chosen.begin(), chosen.end(), [from, farFirst](const DrawItem* a, const DrawItem* b) {
            const float da = glm::dot(a->centre - from, a->centre - from);
            const float db = glm::dot(b->centre - from, b->centre - from);
            return farFirst ? da > db : da < db;
        });
    }
    out.instances.resize(at);
    for (const DrawItem* item : chosen) out.instances[next[static_cast<std::size_t>(item->mesh)]++] = item->instance;
}

} // namespace render
