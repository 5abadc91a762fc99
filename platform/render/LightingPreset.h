#pragma once

#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"

namespace engine {

class RenderSettings;
class SceneObject;

/// Everything that makes a scene read as day or night, as plain data: the day/night switch applies one
/// of these to the scene's settings and its sun (or moon) light.
struct LightingPreset {
    SkyMaterial sky;
    glm::vec4 ambientSky{1.0f};
    glm::vec4 ambientGround{1.0f};
    glm::vec3 sunColor{1.0f};
    float sunIntensity = 1.0f;
    float sunElevationDegrees = 45.0f;  ///< above the horizon
    float sunHeadingDegrees = 35.0f;    ///< yaw it shines towards, as yawRotation takes it
    ShadowMode shadows = ShadowMode::Soft;
    bool fog = true;
    glm::vec4 fogColor{1.0f};
    float fogStart = 120.0f;
    float fogEnd = 520.0f;
    float localLights = 0.0f;  ///< street lamps and headlights: 0 off .. 1 full

    static const LightingPreset& day();
    static const LightingPreset& night();
    /// "day" or "night"; throws std::invalid_argument naming anything else.
    static const LightingPreset& byName(std::string_view name);

    /// Sets the scene's look and points `light` (when given) along the preset's sun.
    void applyTo(RenderSettings& settings, SceneObject* light) const;
};

}  // namespace engine
