#pragma once
// The OpenGL entry points: libepoxy's loader on the desktop (GL 3.3 core),
// the GLES 3 headers of emscripten's sysroot in the browser (WebGL 2). The
// renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten/html5.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace render {

// The GPU's own name. A browser answers "WebKit WebGL" for every GPU unless
// asked through its debug extension, and the renderer must know a software
// rasteriser (SwiftShader) to leave out what it cannot afford.
inline std::string GlRendererName() {
#ifdef __EMSCRIPTEN__
    constexpr GLenum kUnmaskedRenderer = 0x9246;
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_debug_renderer_info"))
        if (const auto* r = reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer))) return r;
#endif
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "";
}

} // namespace render
