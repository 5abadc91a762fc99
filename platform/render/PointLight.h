#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

/// A lamp shining all around its object's position (street lamps), fading to nothing at `range`.
/// Optional: a frame draws the nearest ones the renderer has room for.
class PointLight : public Component {
public:
    glm::vec3 color{1.0f, 0.85f, 0.6f};
    float intensity = 1.0f;
    float range = 14.0f;  ///< metres
};

}  // namespace engine
