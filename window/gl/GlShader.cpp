#include "window/gl/GlShader.h"

#include <vector>

#include "engine/Log.h"

namespace render::gl {

namespace {
GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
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

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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
