#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

/// Lights the scene once at its start for the stored "mode": 1 is day, anything else night. The lamps and
/// headlights (the local lights) shine at night only.
class ModeManager : public engine::Component {
public:
    engine::SkyMaterial DayModeSkyBox;
    engine::SkyMaterial NightModeSkyBox;
    glm::vec4 DaySkyColor{1.0f};
    glm::vec4 NightSkyColor{1.0f};
    /// Scene setting: carries the sun or moon light.
    engine::ObjectRef directionalLight;

    void Start() override;
};
