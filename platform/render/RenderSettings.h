#pragma once

#include <glm/vec4.hpp>

#include "platform/render/Material.h"

namespace engine {

/// Scene-wide look: the sky and the ambient light that fills shadows. An engine service; scenes set it.
class RenderSettings {
public:
    SkyMaterial skyMaterial;
    glm::vec4 ambientSkyColor{0.45f, 0.5f, 0.6f, 1.0f};
    /// Linear distance fog: surfaces blend into `fogColor` from `fogStart` to `fogEnd` metres away.
    bool fog = false;
    glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStart = 150.0f;
    float fogEnd = 600.0f;
};

}  // namespace engine
