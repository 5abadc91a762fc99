#pragma once

namespace engine {

/// GLSL shared by the lit meshes and the sky: colour space conversions and the tone curve. Colours are
/// picked in sRGB, lit in linear space and written back as sRGB.
inline constexpr const char* kShaderColourSpace = R"(
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// For lit surfaces: exact below the knee, so picked colours read as picked; highlights roll off
// instead of clipping. Unlit colours and the sky are shown as picked.
vec3 toneMap(vec3 c) {
    vec3 over = max(c - 0.8, vec3(0.0));
    return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}
vec3 toDisplay(vec3 linear) { return pow(clamp(linear, 0.0, 1.0), vec3(1.0 / 2.2)); }
)";

}  // namespace engine
