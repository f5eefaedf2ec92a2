# The 3D view and the UI must run on a browser's WebGL 2 as well as desktop
# OpenGL 3.3: every GL call and shader in window/gl stays in the subset both
# have. This fails on a call or a shader word only desktop GL knows, and on a
# "#version" line anywhere but GlShader.cpp (which writes the right one for
# the GL it compiles for).
#   cmake -DGL_DIR=<source>/window/gl -P GlPortableCheck.cmake
if(NOT GL_DIR)
  message(FATAL_ERROR "GL_DIR is not set")
endif()
file(GLOB _files ${GL_DIR}/*.cpp ${GL_DIR}/*.h)
if(NOT _files)
  message(FATAL_ERROR "no sources in ${GL_DIR}")
endif()

# What desktop GL has and OpenGL ES 3.0 / GLSL ES 3.00 do not.
set(_forbidden
  "BaseVertex"                 # glDraw*BaseVertex: ES 3.2 only
  "glMultiDraw"
  "glDrawBuffer[ \t]*\\("      # ES has glDrawBuffers only
  "glPolygonMode"
  "glMapBuffer[ \t]*\\("       # ES maps ranges only
  "glGetTexImage"
  "glTexImage1D"
  "glTexImage2DMultisample"
  "glFramebufferTexture[ \t]*\\("
  "glClearDepth[ \t]*\\("      # ES takes glClearDepthf
  "glDepthRange[ \t]*\\("
  "glPrimitiveRestartIndex"
  "GL_QUADS"
  "GL_CLAMP_TO_BORDER"
  "GL_TEXTURE_BORDER_COLOR"
  "GL_TEXTURE_RECTANGLE"
  "GL_DEPTH_CLAMP"
  "GL_BGRA"
  "GL_UNSIGNED_INT_8_8_8_8"
  "GL_DEPTH_COMPONENT32[^F]"
  "GL_RGBA16[^F]"
  "GL_LINE_SMOOTH"
  "GL_PROGRAM_POINT_SIZE"
  "gl_FragColor"               # GLSL 1.x words
  "texture2D[ \t]*\\("
  "shadow2D[ \t]*\\("
)

set(_faults "")
foreach(_file IN LISTS _files)
  get_filename_component(_name ${_file} NAME)
  file(STRINGS ${_file} _lines)
  set(_n 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    foreach(_word IN LISTS _forbidden)
      if(_line MATCHES "${_word}")
        string(APPEND _faults "  ${_name}:${_n}: ${_line}\n")
      endif()
    endforeach()
    if(_line MATCHES "#version" AND NOT _name STREQUAL "GlShader.cpp")
      string(APPEND _faults "  ${_name}:${_n}: a #version line outside GlShader.cpp: ${_line}\n")
    endif()
  endforeach()
endforeach()
if(_faults)
  message(FATAL_ERROR "window/gl leaves what desktop GL 3.3 and WebGL 2 share:\n${_faults}")
endif()
message(STATUS "window/gl: every GL call and shader is in the WebGL 2 subset")
