/*
 * Applies the stored mode in one pass to the engine's shared render settings and to the scene's
 * directional light.
 */
#include "Scripts/ModeManager.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"

void ModeManager::Start() {
    auto& settings = engine().get<engine::RenderSettings>();
    // The object must carry a DirectionalLight, as both branches write to it.
    auto* light = directionalLight->getComponent<engine::DirectionalLight>();
    if (engine().get<engine::PrefsStore>().getInt("mode") == 1) {
        settings.skyMaterial = DayModeSkyBox;
        settings.ambientSkyColor = DaySkyColor;
        directionalLight->setActive(true);
        light->intensity = 1.0f;
        light->shadows = engine::ShadowMode::Soft;
        // Street lamps and headlights are for the night: by day they would only glow on the asphalt.
        settings.localLights = 0.0f;
    } else {
        settings.skyMaterial = NightModeSkyBox;
        settings.ambientSkyColor = NightSkyColor;
        // Half the day's intensity and no shadows; unlike day, night leaves the object's active
        // state as it was.
        light->intensity = 0.5f;
        light->shadows = engine::ShadowMode::None;
        settings.localLights = 1.0f;
    }
}
