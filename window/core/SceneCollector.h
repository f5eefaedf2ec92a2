#pragma once
// What the 3D view draws this frame: every active object's Look as an
// instance of its mesh (world transform with the animation pose, colour), or,
// for a catalog model, an instance of each part's mesh posed by RigPoser,
// gathered by walking the hierarchy once; and passes that cull the instances
// for one view and sort them into one batch per mesh, so a busy level costs
// a draw call per mesh kind rather than per object.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/AnimPose.h"
#include "window/core/MeshLibrary.h"
#include "window/core/RigPoser.h"

namespace engine {
class GameObject;
}

namespace render {

// One instance as the GPU reads it: the model matrix's three rows and a colour.
struct Instance {
    glm::vec4 row0, row1, row2;
    glm::vec4 colour;
};

struct DrawItem {
    int mesh = 0;
    std::uint64_t object = 0;  // the object the Look is on; 0 for effects
    Instance instance;
    glm::vec3 centre{0.0f};  // world bounding sphere
    float radius = 0.0f;
    glm::vec3 halfSize{0.0f};  // of the world box round `centre`
    // A part of a catalog model: which model and which of its parts; the
    // items of one Look are next to each other.
    const DrawnModel* model = nullptr;
    int part = -1;
    bool transparent = false;
    bool castShadow = true;
    bool player = false;  // one of the followed animal's own looks (or what it carries)
};

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    bool valid = false;
    void Add(glm::vec3 lo, glm::vec3 hi);
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct SceneItems {
    std::vector<DrawItem> items;
    Bounds bounds;            // of everything drawn
    bool hasPlayer = false;   // an active object with the player tag was found
    glm::vec3 playerPosition{0.0f};
    glm::vec3 playerForward{0.0f, 0.0f, 1.0f};
    Bounds playerBounds;      // of the player's Looks
};

// For a Look of Shape::Mesh, given the Look's object: the name of a model to
// draw instead of the Look's own mesh, or empty to draw that.
using ModelChooser = std::function<std::string(const engine::GameObject&)>;

class SceneCollector {
public:
    void SetModelChooser(ModelChooser chooser) { m_chooser = std::move(chooser); }

    // Walks `roots`; `player` is the object the camera follows (may be null);
    // `time` is scaled game time, for the animation poses.
    void Collect(const std::vector<engine::GameObject*>& roots, const engine::GameObject* player, double time,
                 MeshLibrary& meshes, SceneItems& out);
    AnimPoser& poser() { return m_poser; }
    RigPoser& rigPoser() { return m_rigPoser; }

private:
    AnimPoser m_poser;
    RigPoser m_rigPoser;
    ModelChooser m_chooser;
    std::vector<glm::mat4> m_partPoses;
};

// A view volume: six planes (inside where dot(n, p) + d >= 0).
struct Frustum {
    glm::vec4 planes[6];
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Intersects(glm::vec3 centre, float radius) const;
};

struct Batch {
    int mesh = 0;
    std::uint32_t first = 0;  // into PassInstances::instances
    std::uint32_t count = 0;
};

struct PassInstances {
    std::vector<Instance> instances;
    std::vector<Batch> batches;  // one per mesh, in mesh order
};

enum class PassKind { Opaque, Transparent, ShadowCasters };

// The items of `kind` inside `frustum`, grouped by mesh. With `eye`, each
// batch is sorted by distance from it: nearest first for opaque passes (what
// is hidden behind them is then never shaded), furthest first for the
// transparent pass (so it blends over what is behind).
void BuildPass(const std::vector<DrawItem>& items, const Frustum& frustum, PassKind kind, std::size_t meshCount,
               PassInstances& out, const glm::vec3* eye = nullptr);

} // namespace render
