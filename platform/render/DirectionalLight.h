#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

enum class ShadowMode { None, Soft };

/// The sun or the moon: light travelling along its object's forward direction.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    ShadowMode shadows = ShadowMode::Soft;
};

}  // namespace engine
