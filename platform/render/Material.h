#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// Surface look of a mesh: a lit base colour plus an emissive glow (checkpoints, lamps at night).
struct Material {
    glm::vec4 color{1.0f};
    glm::vec3 emissive{0.0f};
    bool unlit = false;  ///< drawn in its own colour, no light or shadow (markers, helpers)

    bool operator==(const Material&) const = default;
};

/// A vertical gradient sky: `top` overhead, `horizon` at eye level, `bottom` below the horizon.
struct SkyMaterial {
    glm::vec4 top{0.25f, 0.45f, 0.85f, 1.0f};
    glm::vec4 horizon{0.75f, 0.85f, 0.95f, 1.0f};
    glm::vec4 bottom{0.35f, 0.35f, 0.35f, 1.0f};

    bool operator==(const SkyMaterial&) const = default;
};

}  // namespace engine
