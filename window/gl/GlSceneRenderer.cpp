/*
 * Draws a scene into the window in a fixed order: shadow map, opaque items, sky, transparent
 * items, then a copy to the window if the picture was made off screen. Init must succeed first, as
 * it builds the programs and the vertex array that Draw relies on. Draw has UploadMeshes pack the
 * meshes into shared buffers, trims the quality with Effective, and for each pass fills the one
 * m_pass with BuildPass and sends it through DrawBatches. Render targets and shadow map are kept
 * between frames and remade only when their size or sample count changes.
 */
#include "window/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "window/gl/GlShader.h"

namespace render::gl {

namespace {

// Instances come as three rows of the model matrix and a colour; faces are lit
// flat from the screen-space derivatives of the position, so meshes need no
// normals and may share vertices between faces.
const char* kLitVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aPaint;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColour;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec4 vAlbedo;
out vec4 vLight;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 w = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vWorld = w;
    vAlbedo = vec4(aPaint.rgb * mix(vec3(1.0), iColour.rgb, aPaint.a), iColour.a);
    vLight = uLightViewProj * vec4(w, 1.0);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The sky's colour along a view direction: the sky draws it, and the fog of
// the lit shader fades into it, so far things melt into the sky behind them.
const char* kSkyColour = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
vec3 SkyColour(vec3 dir) {
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyTop, pow(up, 0.6));
    float sun = max(dot(dir, -uSunDir), 0.0);
    return c + uSunColour * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.12);
}
)";

// SkyColour's source goes in front of this text and declares the sky and sun uniforms used here.
// Shadow returns 1 for full sun and 0 for full shade, and 1 outside the light's box; its bias
// grows from 0.0015 on a face square to the sun to 0.0055 on a grazing one. With strength 0.6 a
// fully shaded face keeps 0.4 of its sun. Fog is squared to start gently: with start 450 and end
// 1000, a distance of 725 gives 0.5 and so a quarter of the sky's colour.
const char* kLitFragment = R"(in vec3 vWorld;
in vec4 vAlbedo;
in vec4 vLight;
uniform vec3 uEye;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform float uFogStart;
uniform float uFogEnd;
uniform sampler2DShadow uShadow;
uniform int uShadowTaps;
uniform float uShadowTexel;
out vec4 oColour;
float Shadow(float facing) {
    if (uShadowTaps == 0) return 1.0;
    vec3 s = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.004 * (1.0 - facing);
    float z = s.z - bias;
    if (uShadowTaps == 1) return texture(uShadow, vec3(s.xy, z));
    float o = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadow, vec3(s.xy + vec2(-o, -o), z)) + texture(uShadow, vec3(s.xy + vec2(o, -o), z)) +
                   texture(uShadow, vec3(s.xy + vec2(-o, o), z)) + texture(uShadow, vec3(s.xy + vec2(o, o), z)));
}
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uEye - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    float facing = max(dot(n, -uSunDir), 0.0);
    // A shadow takes part of the sun, not all: a street between towers stays light.
    float lit = facing > 0.0 ? facing * (1.0 - uShadowStrength * (1.0 - Shadow(facing))) : 0.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 c = vAlbedo.rgb * (ambient + uSunColour * lit);
    float d = length(toEye);
    float fog = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 1.0), 0.0, 1.0);
    // The sky's gradient without its sun: what the fog reaches is far and
    // mostly below the eye, and the sun's glow costs a software rasteriser
    // two powers a pixel.
    if (fog > 0.0) {
        float up = clamp(-toEye.y / max(d, 1e-4), 0.0, 1.0);
        c = mix(c, mix(uSkyHorizon, uSkyTop, sqrt(up)), fog * fog);
    }
    oColour = vec4(c, vAlbedo.a);
}
)";

// Places vertices exactly as the lit shader does, so shadows line up with what casts them. The
// attribute locations match too, which lets both programs share m_vao. Each row's fourth number is
// the translation: row (1, 0, 0, 5) moves x = 2 to 7.
const char* kDepthVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Empty because the shadow pass has no colour target; the rasteriser writes the depth by itself.
const char* kDepthFragment = R"(void main() {}
)";

// One triangle over the screen; the sky colour by the height of the view ray.
const char* kSkyVertex = R"(out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Takes the pixel back to the far plane (depth 1 in clip space), divides by w to undo the
// perspective, and subtracts the eye to get the direction of the view ray.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
out vec4 oColour;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    oColour = vec4(SkyColour(normalize(far.xyz / far.w - uEye)), 1.0);
}
)";

// Gives -1 for a name the linked program does not use, and the glUniform calls silently ignore
// that location.
GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
// Like SetMat4 and SetSky, this writes to the program in use, so glUseProgram(program) must come
// first.
void SetVec3(GLuint program, const char* name, const glm::vec3& v) { glUniform3fv(Uniform(program, name), 1, glm::value_ptr(v)); }
void SetMat4(GLuint program, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Uniform(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

// Shared by the lit and sky programs, so the fog fades into the same gradient that the sky draws.
void SetSky(GLuint program, const SceneLighting& light) {
    SetVec3(program, "uSkyTop", light.skyTop);
    SetVec3(program, "uSkyHorizon", light.skyHorizon);
    SetVec3(program, "uSunDir", light.sunDirection);
    SetVec3(program, "uSunColour", light.sunColour);
}

} // namespace

// Also valid after a failed Init: names still 0 are skipped here or ignored by GL. The context
// must still be current.
GlSceneRenderer::~GlSceneRenderer() {
    DestroyTargets();
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
    const GLuint buffers[] = {m_meshVbo, m_meshIbo, m_instanceVbo};
    glDeleteBuffers(3, buffers);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_skyVao) glDeleteVertexArrays(1, &m_skyVao);
    for (GLuint p : {m_litProgram, m_depthProgram, m_skyProgram})
        if (p) glDeleteProgram(p);
}

// Returns false if any program fails to build; those that did build stay in their members for the
// destructor to delete. No vertex array or buffer exists in that case, so Draw must not be called.
bool GlSceneRenderer::Init() {
    const std::string litFragment = std::string(kSkyColour) + kLitFragment;
    const std::string skyFragment = std::string(kSkyColour) + kSkyFragment;
    m_litProgram = BuildProgram("lit", kLitVertex, litFragment.c_str());
    m_depthProgram = BuildProgram("depth", kDepthVertex, kDepthFragment);
    m_skyProgram = BuildProgram("sky", kSkyVertex, skyFragment.c_str());
    if (!m_litProgram || !m_depthProgram || !m_skyProgram) return false;
    glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
    const std::string name = GlRendererName();
    // Matched by substring, as the reported name can carry more text around these words. Effective
    // reads the flag each frame.
    m_software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                 name.find("SwiftShader") != std::string::npos || name.find("swrast") != std::string::npos;
    if (m_software)
        engine::Log::Info("render", "software OpenGL: no multisampling, shadow maps of at most " +
                                        std::to_string(kSoftwareShadowMap) + " texels");

    glGenVertexArrays(1, &m_vao);
    glGenVertexArrays(1, &m_skyVao);
    glGenBuffers(1, &m_meshVbo);
    glGenBuffers(1, &m_meshIbo);
    glGenBuffers(1, &m_instanceVbo);

    glBindVertexArray(m_vao);
    // Each glVertexAttribPointer remembers the array buffer bound at its call, so m_meshVbo has to
    // be bound before attributes 0 and 1 are described.
    glBindBuffer(GL_ARRAY_BUFFER, m_meshVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, rgbTint)));
    // The index buffer binding is part of the vertex array's own state, so it comes back whenever
    // m_vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_meshIbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    for (GLuint a = 2; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        // Attributes 2 to 5, three matrix rows and the colour, advance once per instance instead
        // of once per vertex. Their pointers are left to DrawBatches, which sets them for each
        // batch.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    glUseProgram(m_litProgram);
    // Texture unit 0, the one Draw activates before binding the shadow map. The value stays with
    // the program, so setting it once is enough.
    glUniform1i(Uniform(m_litProgram, "uShadow"), 0);
    glUseProgram(0);
    return true;
}

// Joins all meshes into one vertex and one index buffer and notes in m_ranges where each lies, in
// library order, so that a batch's mesh number indexes m_ranges directly. The mesh count is the
// sign of change: while it stays equal, nothing is uploaded.
void GlSceneRenderer::UploadMeshes(const MeshLibrary& meshes) {
    if (m_ranges.size() == meshes.size()) return;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    m_ranges.clear();
    for (std::size_t k = 0; k < meshes.size(); ++k) {
        const MeshData& m = meshes.mesh(static_cast<int>(k));
        MeshRange r;
        // Taken before the mesh's vertices are appended. If 24 vertices are already there, the
        // mesh's own index 3 becomes 27.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        r.firstIndex = static_cast<GLuint>(indices.size());
        r.indexCount = static_cast<GLsizei>(m.indices.size());
        vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
        // Each mesh's indices point into the shared buffer already: WebGL 2 has no base-vertex draws.
        for (const std::uint32_t i : m.indices) indices.push_back(base + i);
        // By default the shadow pass draws the mesh itself.
        r.shadowFirstIndex = r.firstIndex;
        r.shadowIndexCount = r.indexCount;
        // With 8 vertices or fewer a mesh is no heavier than the box that would replace it, so it
        // casts its own shape.
        if (m.boxShadow && m.vertices.size() > 8) {
            // The box round it, for the shadow pass only (its paint is never read there).
            const auto corner = static_cast<std::uint32_t>(vertices.size());
            // The bits of c choose the corner: bit 0 is x, bit 1 is y, bit 2 is z, set for the
            // maximum. So c = 5 is max x, min y, max z.
            for (int c = 0; c < 8; ++c) {
                MeshVertex v = m.vertices.front();
                v.position = glm::vec3((c & 1) ? m.boundsMax.x : m.boundsMin.x, (c & 2) ? m.boundsMax.y : m.boundsMin.y,
                                       (c & 4) ? m.boundsMax.z : m.boundsMin.z);
                vertices.push_back(v);
            }
            // Two triangles a side, in the order +x, -x, +y, -y, +z, -z, each counter-clockwise
            // seen from outside by the right-hand rule. They must wind like the meshes, because
            // the shadow pass culls by winding.
            static constexpr std::uint32_t kBox[36] = {1, 3, 7, 1, 7, 5, 0, 4, 6, 0, 6, 2, 2, 6, 7, 2, 7, 3,
                                                       0, 1, 5, 0, 5, 4, 4, 5, 7, 4, 7, 6, 0, 2, 3, 0, 3, 1};
            r.shadowFirstIndex = static_cast<GLuint>(indices.size());
            r.shadowIndexCount = 36;
            for (const std::uint32_t i : kBox) indices.push_back(corner + i);
        }
        m_ranges.push_back(r);
    }
    // Bound first because the index upload below goes to whichever index buffer the bound vertex
    // array holds, here m_meshIbo.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Leaves every name at 0, so a second call does no harm; GL ignores zeros in the renderbuffer
// list.
void GlSceneRenderer::DestroyTargets() {
    if (m_sceneFbo) glDeleteFramebuffers(1, &m_sceneFbo);
    if (m_resolveFbo) glDeleteFramebuffers(1, &m_resolveFbo);
    const GLuint rbs[] = {m_sceneColour, m_sceneDepth, m_resolveColour};
    glDeleteRenderbuffers(3, rbs);
    m_sceneFbo = m_resolveFbo = m_sceneColour = m_sceneDepth = m_resolveColour = 0;
    m_targetWidth = m_targetHeight = 0;
    // Not 0, which is a real sample count, meaning no multisampling. With -1 the next
    // EnsureTargets cannot mistake the deleted targets for fitting ones.
    m_targetSamples = -1;
}

// Keeps the present targets while width, height and sample count all match, and otherwise replaces
// the whole set. It leaves framebuffer 0 bound, so the caller has to bind m_sceneFbo itself.
void GlSceneRenderer::EnsureTargets(int width, int height, const QualityProfile& q) {
    const int samples = std::min(q.msaaSamples, m_maxSamples);
    if (width == m_targetWidth && height == m_targetHeight && samples == m_targetSamples) return;
    DestroyTargets();
    m_targetWidth = width;
    m_targetHeight = height;
    m_targetSamples = samples;

    glGenFramebuffers(1, &m_sceneFbo);
    glGenRenderbuffers(1, &m_sceneColour);
    glGenRenderbuffers(1, &m_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_sceneColour);
    // A count of 0 gives ordinary storage, so one path serves both cases. Colour and depth must
    // have the same count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_sceneColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Error("render", "the scene framebuffer is incomplete");

    // Without multisampling m_resolveFbo stays 0, and Draw copies straight from m_sceneFbo.
    if (samples > 0) {
        glGenFramebuffers(1, &m_resolveFbo);
        glGenRenderbuffers(1, &m_resolveColour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_resolveColour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveColour);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Makes a square depth texture of `size` texels with a framebuffer round it. The old pair is
// deleted whenever the size changes, and a size of 0 only deletes, which is how Draw releases the
// map when shadows are off.
void GlSceneRenderer::EnsureShadowMap(int size) {
    if (size == m_shadowSize) return;
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
    m_shadowFbo = m_shadowTex = 0;
    m_shadowSize = size;
    if (size <= 0) return;
    glGenTextures(1, &m_shadowTex);
    glBindTexture(GL_TEXTURE_2D, m_shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lets the shader's sampler2DShadow compare instead of read: a texel gives 1 when the tested
    // depth is at most the stored one, meaning lit. With linear filtering GL may blend
    // neighbouring results, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTex, 0);
    // The framebuffer has depth only, so drawing and reading colour are both turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Error("render", "the shadow framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Uploads the pass's instances and issues one instanced draw per batch. The caller must have bound
// m_vao and chosen the program. `shadow` selects the shadow index range, which may be the box
// instead of the mesh.
void GlSceneRenderer::DrawBatches(const PassInstances& pass, bool shadow) {
    if (pass.instances.empty()) return;
    const std::size_t bytes = pass.instances.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    // Orphan the old storage so the driver need not wait for the last pass to finish with it.
    m_instanceCapacity = std::max(m_instanceCapacity, bytes);
    // The capacity only grows, so a small pass after a large one asks for the same size again.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), pass.instances.data());
    m_instanceBytes += bytes;
    for (const Batch& b : pass.batches) {
        const MeshRange& r = m_ranges[static_cast<std::size_t>(b.mesh)];
        // Neither GL 3.3 nor WebGL 2 can start an instanced draw at a given instance, so the
        // pointers are moved instead. With 64-byte instances, a batch whose first is 10 starts at
        // byte 640, its rows at 640, 656 and 672 and its colour at 688.
        const std::size_t base = b.first * sizeof(Instance);
        for (GLuint a = 0; a < 4; ++a)
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + a * sizeof(glm::vec4)));
        const GLuint first = shadow ? r.shadowFirstIndex : r.firstIndex;
        glDrawElementsInstanced(GL_TRIANGLES, shadow ? r.shadowIndexCount : r.indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(b.count));
        ++m_drawCalls;
    }
}

// The quality this machine gets for the one wanted. Values are only lowered, so a shadow map size
// of 0, meaning no shadows, stays 0 on a software rasteriser as well.
QualityProfile GlSceneRenderer::Effective(const QualityProfile& wanted) const {
    QualityProfile q = wanted;
    q.msaaSamples = std::min(q.msaaSamples, m_maxSamples);
    if (m_software) {
        q.msaaSamples = 0;
        q.shadowMapSize = std::min(q.shadowMapSize, kSoftwareShadowMap);
    }
    return q;
}

// Needs a successful Init. The result ends up in framebuffer 0, with the viewport at the full
// window and culling, depth test, program and vertex array switched off or unbound.
void GlSceneRenderer::Draw(const SceneItems& scene, const MeshLibrary& meshes, const ViewSettings& view) {
    m_drawCalls = 0;
    m_instancesDrawn = 0;
    m_shadowCasters = 0;
    m_instanceBytes = 0;
    UploadMeshes(meshes);
    const QualityProfile q = Effective(view.quality);
    // Rounded and at least 1, since a target cannot have zero size: 1280 at scale 0.75 gives 960,
    // and a width of 0 gives 1.
    const int width = std::max(1, static_cast<int>(std::lround(view.windowWidth * q.resolutionScale)));
    const int height = std::max(1, static_cast<int>(std::lround(view.windowHeight * q.resolutionScale)));
    const bool offscreen = width != view.windowWidth || height != view.windowHeight || q.msaaSamples > 0;

    // ---- Matrices (the engine's +z forward, +x right, y up) ----------------------
    const CameraPose& cam = view.camera;
    // From the window's size, not the scaled one, whose rounding would stretch the picture
    // slightly.
    const float aspect = static_cast<float>(view.windowWidth) / static_cast<float>(std::max(view.windowHeight, 1));
    // Lies 15% beyond the distance where fog is complete, so things fade out before the far plane
    // cuts them.
    const float farPlane = q.drawDistance * 1.15f;
    const glm::mat4 proj = glm::perspectiveLH_NO(cam.fovY, aspect, 0.3f, farPlane);
    glm::vec3 up(0, 1, 0);
    // Looking straight up or down, the view is parallel to `up` and lookAt has no sideways axis; z
    // then serves as up. The tiny offset keeps normalize from dividing by zero when target and eye
    // coincide.
    if (glm::length(glm::cross(glm::normalize(cam.target - cam.eye + glm::vec3(0, 0, 1e-6f)), up)) < 1e-3f) up = glm::vec3(0, 0, 1);
    const glm::mat4 viewM = glm::lookAtLH(cam.eye, cam.target, up);
    const glm::mat4 viewProj = proj * viewM;
    const SceneLighting& light = view.lighting;

    // ---- Shadow map ---------------------------------------------------------
    glm::mat4 lightViewProj(1.0f);
    const bool shadows = q.shadowMapSize > 0 && !scene.items.empty();
    EnsureShadowMap(shadows ? q.shadowMapSize : 0);
    glBindVertexArray(m_vao);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise by the right-hand rule; in the engine's
    // left-handed world that shows clockwise on screen.
    glFrontFace(GL_CW);
    if (shadows) {
        const float range = q.shadowRange;
        const glm::vec3 centre = cam.target;
        // The same choice for the light: a sun almost overhead cannot use y as its up direction.
        glm::vec3 lightUp = std::abs(light.sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 lightView = glm::lookAtLH(centre - light.sunDirection * range * 2.0f, centre, lightUp);
        // Move the box in whole texels, so shadow edges stand still while the camera glides.
        const float texel = 2.0f * range / static_cast<float>(q.shadowMapSize);
        glm::vec4 origin = lightView * glm::vec4(centre, 1.0f);
        const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
        lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * lightView;
        // A box reaching `range` to each side of the camera's target. The light stands 2 * range
        // away for a unit sun direction, so with range 100 the target is at depth 200, midway to
        // the far plane at 400.
        const glm::mat4 lightProj = glm::orthoLH_NO(-range, range, -range, range, 0.1f, range * 4.0f);
        lightViewProj = lightProj * lightView;

        BuildPass(scene.items, Frustum::FromMatrix(lightViewProj), PassKind::ShadowCasters, meshes.size(), m_pass);
        // Read now, because the opaque pass refills m_pass.
        m_shadowCasters = m_pass.instances.size();
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
        glViewport(0, 0, q.shadowMapSize, q.shadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(m_depthProgram);
        SetMat4(m_depthProgram, "uViewProj", lightViewProj);
        // Pushes the stored depths slightly away from the light, which together with the shader's
        // bias keeps surfaces from shading themselves in stripes.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        // The far sides cast: half the faces to fill, and lit faces never shadow themselves.
        glCullFace(GL_FRONT);
        DrawBatches(m_pass, true);
        glCullFace(GL_BACK);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // ---- Main view ----------------------------------------------------------
    if (offscreen) {
        EnsureTargets(width, height, q);
        glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    // glClear leaves depth untouched while the depth mask is off, so the mask is set first.
    glDepthMask(GL_TRUE);
    glClearColor(light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(m_litProgram);
    SetMat4(m_litProgram, "uViewProj", viewProj);
    SetMat4(m_litProgram, "uLightViewProj", lightViewProj);
    SetVec3(m_litProgram, "uEye", cam.eye);
    SetSky(m_litProgram, light);
    SetVec3(m_litProgram, "uAmbientSky", light.ambientSky);
    SetVec3(m_litProgram, "uAmbientGround", light.ambientGround);
    glUniform1f(Uniform(m_litProgram, "uShadowStrength"), light.shadowStrength);
    glUniform1f(Uniform(m_litProgram, "uFogStart"), q.drawDistance * 0.45f);
    glUniform1f(Uniform(m_litProgram, "uFogEnd"), q.drawDistance);
    // With 0 taps the shader returns full sun before it samples, so no shadow texture needs to be
    // bound.
    glUniform1i(Uniform(m_litProgram, "uShadowTaps"), shadows ? q.shadowTaps : 0);
    glUniform1f(Uniform(m_litProgram, "uShadowTexel"), shadows ? 1.0f / static_cast<float>(q.shadowMapSize) : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? m_shadowTex : 0);

    const Frustum frustum = Frustum::FromMatrix(viewProj);
    BuildPass(scene.items, frustum, PassKind::Opaque, meshes.size(), m_pass, &cam.eye);
    m_instancesDrawn += m_pass.instances.size();
    DrawBatches(m_pass);

    // The sky after the opaque world, so only the pixels it shows are shaded.
    glUseProgram(m_skyProgram);
    SetMat4(m_skyProgram, "uInverseViewProj", glm::inverse(viewProj));
    SetVec3(m_skyProgram, "uEye", cam.eye);
    SetSky(m_skyProgram, light);
    // The sky is tested against depth but writes none. Its depth of 0.99995 passes where the
    // cleared 1.0 remains and fails behind nearer geometry.
    glDepthMask(GL_FALSE);
    // The sky triangle runs counter-clockwise on screen, which counts as a back face under GL_CW
    // and would be culled.
    glDisable(GL_CULL_FACE);
    // Core GL draws nothing without a vertex array bound. This one has no attributes, as the
    // shader derives its corners (-1, -1), (3, -1) and (-1, 3) from gl_VertexID.
    glBindVertexArray(m_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(m_vao);

    // The uniforms set before the opaque pass are kept by the program, so choosing it again is
    // enough.
    glUseProgram(m_litProgram);
    BuildPass(scene.items, frustum, PassKind::Transparent, meshes.size(), m_pass, &cam.eye);
    if (!m_pass.instances.empty()) {
        m_instancesDrawn += m_pass.instances.size();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones in front, but do not block one
        // another by writing depth.
        glDepthMask(GL_FALSE);
        DrawBatches(m_pass);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);

    // ---- To the window -----------------------------------------------------------
    if (offscreen) {
        GLuint source = m_sceneFbo;
        const bool scaled = width != view.windowWidth || height != view.windowHeight;
        if (m_targetSamples > 0) {
            // A multisampled picture resolves only at its own size and, on
            // WebGL 2, only into a target of its own format: resolve it into
            // ours, then copy (and scale) that to the window.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = m_resolveFbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Same-sized pictures are copied texel for texel; a scaled one is filtered so it does not
        // look blocky.
        glBlitFramebuffer(0, 0, width, height, 0, 0, view.windowWidth, view.windowHeight, GL_COLOR_BUFFER_BIT,
                          scaled ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The scene may have used a smaller viewport; whatever draws over the window next gets the
    // full size.
    glViewport(0, 0, view.windowWidth, view.windowHeight);
}

} // namespace render::gl
