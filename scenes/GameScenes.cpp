#include "scenes/GameScenes.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSettings.h"
#include "scenes/GameplayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ProvingGroundScene.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SplashScene.h"

namespace {

/// The look (sky, ambient light, fog, lamps) belongs to the scene: each is built from the defaults, so
/// what one scene set (the showroom's fog) never reaches the next.
engine::SceneManager::Builder withItsOwnLook(engine::SceneManager::Builder build) {
    return [build = std::move(build)](engine::Scene& scene) {
        if (auto* look = scene.engine().find<engine::RenderSettings>()) *look = engine::RenderSettings{};
        build(scene);
    };
}

}  // namespace

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene(0, "Splash", withItsOwnLook(buildSplashScene));
    scenes.registerScene(1, "Menu", withItsOwnLook(buildMenuScene));
    scenes.registerScene(2, "Gameplay", withItsOwnLook(buildGameplayScene));
    scenes.registerScene(3, "ProvingGround",
                         withItsOwnLook([](engine::Scene& scene) { buildProvingGround(scene); }));
    scenes.registerScene(4, "Showcase", withItsOwnLook([](engine::Scene& scene) { buildShowcase(scene); }));
}
