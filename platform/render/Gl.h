#pragma once

// The one place that knows which OpenGL the renderer is built on: OpenGL 3.3 core through libepoxy
// on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser. Shader sources carry no #version line;
// GlProgram puts kGlslHeader in front of each.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define STUNTPARK_GL_ES 1
#else
#include <epoxy/gl.h>
#define STUNTPARK_GL_ES 0
#endif

namespace engine {

#if STUNTPARK_GL_ES
// ES has no default precision for floats in fragment shaders nor for shadow samplers.
inline constexpr const char* kGlslHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

}  // namespace engine
