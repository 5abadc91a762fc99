#pragma once

#include <glm/vec4.hpp>

#include "platform/render/Material.h"

namespace engine {

/// Scene-wide look: the sky and the ambient light that fills shadows. An engine service; scenes set it
/// (a LightingPreset fills it for the day or the night). Colours are sRGB, as picked.
class RenderSettings {
public:
    SkyMaterial skyMaterial;
    /// Hemisphere ambient: light from the sky on faces looking up, from the ground on faces looking down.
    glm::vec4 ambientSkyColor{0.45f, 0.5f, 0.6f, 1.0f};
    glm::vec4 ambientGroundColor{0.30f, 0.28f, 0.24f, 1.0f};
    /// Linear distance fog: surfaces blend into `fogColor` from `fogStart` to `fogEnd` metres away.
    bool fog = false;
    glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStart = 150.0f;
    float fogEnd = 600.0f;
    /// Strength of point and spot lights (lamps, headlights): 0 by day, when they cost nothing.
    float localLights = 1.0f;
};

}  // namespace engine
