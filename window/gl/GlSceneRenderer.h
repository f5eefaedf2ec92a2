#pragma once
// The 3D view, in what OpenGL 3.3 core and WebGL 2 share: a sky gradient,
// then every mesh kind as one instanced draw (flat-lit by the sun and a
// sky/ground ambient, fogged into the horizon), with a sun shadow map and
// MSAA / resolution scale as the quality level asks.
#include <vector>

#include "window/gl/GlApi.h"
#include <glm/glm.hpp>

#include "window/core/FollowCamera.h"
#include "window/core/MeshLibrary.h"
#include "window/core/QualityProfile.h"
#include "window/core/SceneCollector.h"
#include "window/core/SceneLighting.h"

namespace render::gl {

struct ViewSettings {
    CameraPose camera;
    SceneLighting lighting;
    QualityProfile quality;
    int windowWidth = 1280;  // drawable pixels
    int windowHeight = 720;
};

class GlSceneRenderer {
public:
    GlSceneRenderer() = default;
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // False when the shaders do not build (logged).
    bool Init();
    // Draws into the window's framebuffer, over all of it.
    void Draw(const SceneItems& scene, const MeshLibrary& meshes, const ViewSettings& view);
    // What a quality profile comes to on this GPU. A software rasteriser
    // (llvmpipe and the like) cannot afford multisampling, and shadow maps
    // cost it fill in proportion: they are capped there.
    QualityProfile Effective(const QualityProfile& wanted) const;
    static constexpr int kSoftwareShadowMap = 1024;
    bool software() const { return m_software; }

    // Draw calls of the last Draw, all passes.
    int drawCalls() const { return m_drawCalls; }
    // Instances drawn by the last Draw (main view, shadows apart).
    std::size_t instancesDrawn() const { return m_instancesDrawn; }
    std::size_t shadowCasters() const { return m_shadowCasters; }
    // Bytes of instance data the last Draw sent to the GPU, all passes.
    std::size_t instanceBytes() const { return m_instanceBytes; }

private:
    struct MeshRange {
        GLuint firstIndex = 0;
        GLsizei indexCount = 0;
        // What the shadow pass draws: the mesh, or the box round it.
        GLuint shadowFirstIndex = 0;
        GLsizei shadowIndexCount = 0;
    };
    void UploadMeshes(const MeshLibrary& meshes);
    void EnsureTargets(int width, int height, const QualityProfile& q);
    void EnsureShadowMap(int size);
    void DrawBatches(const PassInstances& pass, bool shadow = false);
    void DestroyTargets();

    GLuint m_litProgram = 0, m_depthProgram = 0, m_skyProgram = 0;
    GLuint m_vao = 0, m_meshVbo = 0, m_meshIbo = 0, m_instanceVbo = 0;
    GLuint m_skyVao = 0;
    std::size_t m_instanceCapacity = 0;  // bytes
    std::vector<MeshRange> m_ranges;

    // Off-screen targets: the scene at its resolution (multisampled or not), and a resolve target.
    GLuint m_sceneFbo = 0, m_sceneColour = 0, m_sceneDepth = 0;
    GLuint m_resolveFbo = 0, m_resolveColour = 0;
    int m_targetWidth = 0, m_targetHeight = 0, m_targetSamples = -1;
    int m_maxSamples = 0;
    bool m_software = false;

    GLuint m_shadowFbo = 0, m_shadowTex = 0;
    int m_shadowSize = 0;

    PassInstances m_pass;
    int m_drawCalls = 0;
    std::size_t m_instancesDrawn = 0;
    std::size_t m_shadowCasters = 0;
    std::size_t m_instanceBytes = 0;
};

} // namespace render::gl
