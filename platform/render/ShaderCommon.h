#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// GLSL shared by the lit meshes and the sky. Colours are picked in sRGB, turned linear once on the CPU
/// (squared: gamma 2, close to sRGB's curve and cheap to undo), lit in linear space and written back
/// with a square root, so an unlit colour comes out exactly as picked.
inline constexpr const char* kShaderColourSpace = R"(
// For lit surfaces: exact below the knee, so picked colours read as picked; highlights roll off
// instead of clipping.
vec3 toneMap(vec3 c) {
    vec3 over = max(c - 0.8, vec3(0.0));
    return min(c, vec3(0.8)) + 0.2 * over / (over + 0.2);
}
vec3 toDisplay(vec3 linear) { return sqrt(clamp(linear, 0.0, 1.0)); }
)";

/// A picked (sRGB) colour as the shaders light it.
inline glm::vec3 linearColor(glm::vec3 srgb) {
    return srgb * srgb;
}
inline glm::vec3 linearColor(glm::vec4 srgb) {
    return linearColor(glm::vec3(srgb));
}

}  // namespace engine
