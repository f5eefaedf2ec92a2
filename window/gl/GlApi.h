#pragma once
// The OpenGL entry points: libepoxy's loader on the desktop (GL 3.3 core),
// the GLES 3 headers of emscripten's sysroot in the browser (WebGL 2). The
// renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
