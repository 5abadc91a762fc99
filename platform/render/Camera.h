#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

/// A view into the scene from its object's transform (looking along its forward, -Z). Of the live cameras
/// the one with the highest depth draws the frame.
class Camera : public Component {
public:
    float fieldOfViewDegrees = 60.0f;  ///< vertical
    float nearPlane = 0.1f;
    float farPlane = 2000.0f;
    int depth = 0;
};

}  // namespace engine
