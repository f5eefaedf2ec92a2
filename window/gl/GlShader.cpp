/*
 * Turns version-free GLSL into linked GL programs. BuildProgram sends both sources through
 * Compile, which sets this build's prelude in front of each, then links the two shaders. A stage
 * or program that fails is logged under the caller's name and deleted, and the caller gets 0. It
 * needs a current GL context.
 */
#include "window/gl/GlShader.h"

#include <vector>

#include "engine/Log.h"

namespace render::gl {

namespace {

#if defined(__EMSCRIPTEN__) || defined(RAMPAGE_GLES)
constexpr const char* kVersion = "#version 300 es";
// ES has no default precision for floats in fragment shaders, nor for the samplers.
constexpr const char* kPrelude = "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp int;\n"
                                 "precision highp sampler2D;\n"
                                 "precision highp sampler2DShadow;\n";
#else
constexpr const char* kVersion = "#version 330 core";
constexpr const char* kPrelude = "#version 330 core\n";
#endif

GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    // GLSL wants #version ahead of everything but blanks and comments, so the prelude is the first
    // string; GL reads the two as one source.
    const char* parts[] = {kPrelude, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // GL's length counts the closing null and is 0 for no log. One zero byte is kept even
        // then, so data() still ends as a C string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        engine::Log::Error("render", std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                         " shader: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

const char* GlslVersionLine() { return kVersion; }

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is tested, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(p, length, nullptr, log.data());
        engine::Log::Error("render", std::string(name) + " program: " + log.data());
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace render::gl
