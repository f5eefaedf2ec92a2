#pragma once
// Compiling and linking GLSL programs (OpenGL 3.3 core, through libepoxy).
#include <string>

#include <epoxy/gl.h>

namespace render::gl {

// 0 and a logged error when a stage does not compile or the program does not link.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

} // namespace render::gl
