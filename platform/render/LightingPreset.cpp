/*
 * Builds the day and night looks as constant presets and copies a chosen one into the render
 * settings and a light. Each preset is made on first use and shared by reference from then on; the
 * lookup by name hands out the same two objects. Applying a preset overwrites the settings first,
 * then turns the light and fills in its directional component, if it has one.
 */
#include "platform/render/LightingPreset.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/RenderSettings.h"

namespace engine {

namespace {

// What isn't set here keeps the struct's defaults: a heading of 35 degrees, soft shadows, fog from
// 120 to 520 and local lights at 0.
LightingPreset makeDay() {
    LightingPreset p;
    p.sky.top = {0.22f, 0.47f, 0.88f, 1.0f};
    p.sky.horizon = {0.72f, 0.84f, 0.96f, 1.0f};
    p.sky.bottom = {0.42f, 0.46f, 0.40f, 1.0f};
    p.sky.sunSize = 1.6f;
    p.sky.sunColor = {1.0f, 0.93f, 0.78f};
    p.sky.clouds = 0.45f;
    p.sky.cloudColor = {1.0f, 1.0f, 1.0f};
    p.ambientSky = {0.52f, 0.62f, 0.78f, 1.0f};
    p.ambientGround = {0.36f, 0.34f, 0.28f, 1.0f};
    p.sunColor = {1.0f, 0.95f, 0.86f};
    p.sunIntensity = 1.0f;
    p.sunElevationDegrees = 48.0f;
    // Fog takes the horizon's colour so that distant meshes fade into the sky behind them; it has
    // to follow the horizon being set.
    p.fogColor = p.sky.horizon;
    return p;
}

LightingPreset makeNight() {
    LightingPreset p;
    p.sky.top = {0.01f, 0.02f, 0.06f, 1.0f};
    p.sky.horizon = {0.07f, 0.09f, 0.17f, 1.0f};
    p.sky.bottom = {0.02f, 0.02f, 0.03f, 1.0f};
    p.sky.sunSize = 1.3f;  // the moon
    p.sky.sunColor = {0.85f, 0.88f, 0.95f};
    p.sky.clouds = 0.2f;
    p.sky.cloudColor = {0.10f, 0.11f, 0.16f};
    p.sky.stars = 1.0f;
    p.ambientSky = {0.10f, 0.12f, 0.20f, 1.0f};
    p.ambientGround = {0.05f, 0.05f, 0.06f, 1.0f};
    p.sunColor = {0.55f, 0.62f, 0.85f};
    p.sunIntensity = 0.5f;
    p.sunElevationDegrees = 35.0f;
    p.sunHeadingDegrees = 150.0f;
    p.shadows = ShadowMode::None;
    p.fogColor = p.sky.horizon;
    p.fogStart = 60.0f;
    p.fogEnd = 320.0f;
    p.localLights = 1.0f;
    return p;
}

}  // namespace

const LightingPreset& LightingPreset::day() {
    // A function-local static is initialised once, even if several threads make the first call.
    static const LightingPreset preset = makeDay();
    return preset;
}

const LightingPreset& LightingPreset::night() {
    static const LightingPreset preset = makeNight();
    return preset;
}

const LightingPreset& LightingPreset::byName(std::string_view name) {
    if (name == "day") return day();
    if (name == "night") return night();
    throw std::invalid_argument("no lighting preset '" + std::string(name) + "' (known: day, night)");
}

void LightingPreset::applyTo(RenderSettings& settings, SceneObject* light) const {
    settings.skyMaterial = sky;
    settings.ambientSkyColor = ambientSky;
    settings.ambientGroundColor = ambientGround;
    settings.fog = fog;
    settings.fogColor = fogColor;
    settings.fogStart = fogStart;
    settings.fogEnd = fogEnd;
    settings.localLights = localLights;
    // Without a light the settings above still change.
    if (!light) return;
    // The pitch applies first, about the light's own X axis, and the yaw then swings the result
    // round. The minus sign tips local -Z downwards: at 48 degrees its y becomes -sin 48, about
    // -0.74.
    light->transform().setLocalRotation(yawRotation(sunHeadingDegrees) *
                                        glm::angleAxis(glm::radians(-sunElevationDegrees), glm::vec3(1, 0, 0)));
    if (auto* sun = light->getComponent<DirectionalLight>()) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->shadows = shadows;
    }
}

}  // namespace engine
