#pragma once
// Compiling and linking GLSL programs. Sources are written once, in what
// GLSL 3.30 core and GLSL ES 3.00 (WebGL 2) share, with no version line:
// the line (and, for ES, the default precisions) is put in front here, for
// the GL this build runs on.
#include <string>

#include "window/gl/GlApi.h"

namespace render::gl {

// The version line of this build's GLSL (330 core; 300 es in a GLES / WebGL
// build), for ImGui's shaders too.
const char* GlslVersionLine();

// 0 and a logged error when a stage does not compile or the program does not link.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

} // namespace render::gl
