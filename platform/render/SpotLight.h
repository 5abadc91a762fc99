#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

/// A cone of light along its object's forward (-Z): headlights. Full strength inside `innerDegrees`,
/// none beyond `outerDegrees` (half angles), fading to nothing at `range`.
class SpotLight : public Component {
public:
    glm::vec3 color{1.0f, 0.95f, 0.85f};
    float intensity = 3.0f;
    float range = 40.0f;  ///< metres
    float innerDegrees = 14.0f;
    float outerDegrees = 28.0f;
};

}  // namespace engine
