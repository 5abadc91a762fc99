#pragma once

#include <glm/vec4.hpp>

#include "platform/render/Material.h"

namespace engine {

/// Scene-wide look: the sky and the ambient light that fills shadows. An engine service; scenes set it.
class RenderSettings {
public:
    SkyMaterial skyMaterial;
    glm::vec4 ambientSkyColor{0.45f, 0.5f, 0.6f, 1.0f};
};

}  // namespace engine
