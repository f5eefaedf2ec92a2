/*
 * Renders model pictures off screen, one texture per name, on demand. Get looks the name up in its
 * map; on a miss it asks for the model's icon, has Ready build the shader if need be, and passes
 * the icon to Draw. The result goes into the map, 0 included, so each name is tried once.
 * SavedState brackets Draw, capturing bindings, viewport and switches at its start and restoring
 * them when it returns. Textures and program live until the destructor, which needs the GL context
 * still current.
 */
#include "window/gl/GlModelIcons.h"
#include "window/gl/GlShader.h"

#include <cstddef>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "window/core/ModelIcon.h"
#include "window/core/models/ModelCatalog.h"

namespace render::gl {

namespace {

// Flat faces from the position's derivatives, lit by one sun and a sky/ground
// ambient, as the 3D view lights them. The sources carry no version line:
// the one the context speaks goes in front (desktop 3.3 core or ES 3.00).
const char* kIconVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aPaint;
uniform mat4 uViewProj;
uniform vec3 uTint;
out vec3 vModel;
out vec3 vAlbedo;
void main() {
    vModel = aPos;
    vAlbedo = aPaint.rgb * mix(vec3(1.0), uTint, aPaint.a);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The normal is turned towards the viewer, so triangle winding does not matter and Draw can leave
// culling off. For the ambient, n.y from -1 to 1 maps to 0 to 1: a face looking down takes the
// first colour, one looking up the second, and an upright wall (n.y = 0) the halfway mix.
const char* kIconFragment = R"(
precision highp float;
in vec3 vModel;
in vec3 vAlbedo;
uniform vec3 uToViewer;
uniform vec3 uSun;
out vec4 oColour;
void main() {
    vec3 n = normalize(cross(dFdx(vModel), dFdy(vModel)));
    if (dot(n, uToViewer) < 0.0) n = -n;
    float lit = max(dot(n, -uSun), 0.0);
    vec3 ambient = mix(vec3(0.42, 0.38, 0.34), vec3(0.62, 0.68, 0.78), n.y * 0.5 + 0.5);
    oColour = vec4(vAlbedo * (ambient + vec3(0.72, 0.68, 0.6) * lit), 1.0);
}
)";

// Built by the shared builder, which gives it this build's version line.
GLuint Program() { return BuildProgram("model icon", kIconVertex, kIconFragment); }

// The state a drawing here changes, put back as it was.
struct SavedState {
    GLint framebuffer = 0, program = 0, vao = 0, arrayBuffer = 0, texture = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat clear[4] = {0, 0, 0, 0};
    GLboolean depth = GL_FALSE, cull = GL_FALSE, blend = GL_FALSE, scissor = GL_FALSE;
    // Has to be constructed before Draw's first GL change, since what is bound at this moment is
    // what the destructor puts back.
    SavedState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    // Runs as Draw returns, after its temporary objects are deleted, on the success and the
    // failure path alike.
    ~SavedState() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_DEPTH_TEST, depth);
        set(GL_CULL_FACE, cull);
        set(GL_BLEND, blend);
        set(GL_SCISSOR_TEST, scissor);
    }
    // Not copyable: each copy would restore the same state again when it went out of scope.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

// glUniform3fv writes to the program in use, so `program` must already be current.
void SetVec3(GLuint program, const char* name, const glm::vec3& v) {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(v));
}

} // namespace

GlModelIcons::~GlModelIcons() {
    for (const auto& [name, texture] : m_textures)
        if (texture) glDeleteTextures(1, &texture);
    if (m_program) glDeleteProgram(m_program);
}

// Builds the program on the first call and remembers either outcome. After a failure m_broken
// answers false at once, so later pictures do not compile the same sources again.
bool GlModelIcons::Ready() {
    if (m_program || m_broken) return m_program != 0;
    m_program = Program();
    m_broken = m_program == 0;
    return !m_broken;
}

GLuint GlModelIcons::Get(const std::string& picture) {
    if (auto it = m_textures.find(picture); it != m_textures.end()) return it->second;
    GLuint texture = 0;
    ModelCatalog& catalog = m_catalog ? *m_catalog : ModelCatalog::Game();
    // The icon is looked up before Ready is asked, so a name without a model never causes a shader
    // build.
    if (const std::optional<ModelIcon> icon = ModelIcon::For(picture, catalog); icon && Ready()) texture = Draw(*icon);
    // A 0 is stored too; the next Get for that name returns it from the map without another lookup
    // or drawing. The map keeps ownership of the texture, so callers must not delete it.
    m_textures.emplace(picture, texture);
    return texture;
}

// Returns a new texture the caller owns, or 0 if the framebuffer is incomplete. Relies on Ready
// having succeeded, as m_program is used unchecked.
GLuint GlModelIcons::Draw(const ModelIcon& icon) {
    const SavedState saved;
    GLuint texture = 0, depth = 0, fbo = 0, vao = 0, buffers[2] = {0, 0};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This filter samples the smaller levels, so the texture is unusable until glGenerateMipmap
    // has filled them below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, kSize, kSize);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        // Clear to a mid grey with no cover, so the mipmapped edges blend to neither black nor white.
        glClearColor(0.5f, 0.5f, 0.5f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(icon.mesh.vertices.size() * sizeof(MeshVertex)),
                     icon.mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        // GL_TRUE scales each byte to 0..1, so 255 arrives as 1.0. The fourth byte is the share of
        // tint: at 0 the paint is kept, at 255 it is multiplied by uTint in full.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, rgbTint)));
        // The vertex array records this binding, so it must be made while `vao` is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(icon.mesh.indices.size() * sizeof(std::uint32_t)),
                     icon.mesh.indices.data(), GL_STATIC_DRAW);

        glUseProgram(m_program);
        glUniformMatrix4fv(glGetUniformLocation(m_program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(icon.viewProj));
        SetVec3(m_program, "uTint", icon.tint);
        SetVec3(m_program, "uToViewer", icon.toViewer);
        SetVec3(m_program, "uSun", icon.sun);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(icon.mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vao);
        // Works on the texture bound at the top of the function, which is still bound; from 256
        // texels it makes the levels 128, 64 and so on down to 1.
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        engine::Log::Error("render", "the model icon framebuffer is incomplete");
    }
    // Unbound before deletion; the framebuffer that was bound on entry comes back with `saved`.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    if (!complete) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

} // namespace render::gl
