#pragma once
// What the 3D view draws this frame: every active object's Look as an
// instance of its mesh (world transform with the animation pose, colour),
// gathered by walking the hierarchy once; and passes that cull the instances
// for one view and sort them into one batch per mesh, so a busy level costs
// a draw call per mesh kind rather than per object.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/AnimPose.h"
#include "window/core/MeshLibrary.h"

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
    bool transparent = false;
    bool castShadow = true;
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

class SceneCollector {
public:
    // Walks `roots`; `player` is the object the camera follows (may be null);
    // `time` is scaled game time, for the animation poses.
    void Collect(const std::vector<engine::GameObject*>& roots, const engine::GameObject* player, double time,
                 MeshLibrary& meshes, SceneItems& out);
    AnimPoser& poser() { return m_poser; }

private:
    AnimPoser m_poser;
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
