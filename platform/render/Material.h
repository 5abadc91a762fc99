#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// How a surface is shaded and patterned. Patterns are painted from the mesh's uv (metres across, along)
/// and the procedural textures made at start, so they stay crisp at any size and cost no extra meshes.
enum class Surface {
    Plain,     ///< matte, its colour
    Paint,     ///< glossy car paint with a fresnel sheen
    Glass,     ///< dark, mirror-like at grazing angles
    Metal,     ///< bright rims, chrome
    Rubber,    ///< tyres: dark, a soft sheen
    Asphalt,   ///< grain
    Road,      ///< asphalt with edge lines and a dashed centre line; `detail` is the half width in metres
    Grass,     ///< blades and patches of varying green
    Concrete,  ///< speckled, with slab joints
    Chevrons,  ///< yellow and black arrows pointing along +v (ramps, kickers)
    Kerb,      ///< red and white blocks along v
    Checker,   ///< the finish banner
};

/// Surface look of a mesh: a lit base colour (sRGB, as picked) plus an emissive glow (lamps, checkpoints).
struct Material {
    glm::vec4 color{1.0f};
    glm::vec3 emissive{0.0f};
    bool unlit = false;  ///< drawn in its own colour, no light or shadow (markers, helpers)
    Surface surface = Surface::Plain;
    float detail = 0.0f;  ///< the surface's own parameter (see Surface)

    bool operator==(const Material&) const = default;
};

/// A vertical gradient sky: `top` overhead, `horizon` at eye level, `bottom` below the horizon. The sun
/// (or moon) disc sits where the directional light comes from; clouds and stars are painted over it.
struct SkyMaterial {
    glm::vec4 top{0.25f, 0.45f, 0.85f, 1.0f};
    glm::vec4 horizon{0.75f, 0.85f, 0.95f, 1.0f};
    glm::vec4 bottom{0.35f, 0.35f, 0.35f, 1.0f};
    float sunSize = 0.0f;     ///< the disc's angular radius in degrees; 0 draws none
    glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
    float clouds = 0.0f;      ///< 0 clear .. 1 overcast
    glm::vec3 cloudColor{1.0f};
    float stars = 0.0f;       ///< 0 none .. 1 a clear night

    bool operator==(const SkyMaterial&) const = default;
};

}  // namespace engine
