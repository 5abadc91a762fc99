/*
 * Gives the scene manager each scene as a build index, a name and the builder that fills it; the
 * last two builders are wrapped in lambdas that pass the scene alone.
 */
#include "scenes/GameScenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/GameplayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ProvingGroundScene.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SplashScene.h"

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene(0, "Splash", buildSplashScene);
    scenes.registerScene(1, "Menu", buildMenuScene);
    scenes.registerScene(2, "Gameplay", buildGameplayScene);
    scenes.registerScene(3, "ProvingGround", [](engine::Scene& scene) { buildProvingGround(scene); });
    scenes.registerScene(4, "Showcase", [](engine::Scene& scene) { buildShowcase(scene); });
}
