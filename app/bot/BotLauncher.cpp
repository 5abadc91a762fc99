/*
 * Looks up the level being played under the scene's "Levels" root and attaches a LevelBot to its
 * route. A failed lookup returns nullptr with the reason in why.
 */
#include "app/bot/BotLauncher.h"

#include "Scripts/LevelManager.h"
#include "app/bot/LevelBot.h"
#include "platform/core/Engine.h"
#include "scenes/gameplay/LevelRoute.h"

LevelBot* BotLauncher::launch(engine::Engine& engine, std::function<void(const std::string&)> report,
                              std::string& why) {
    engine::Scene* scene = engine.scenes().current();
    engine::SceneObject* levels = scene ? scene->findRoot("Levels") : nullptr;
    auto* manager = levels ? levels->getComponent<LevelManager>() : nullptr;
    // The child count is checked before currentLevel() is called, so an empty root is reported as
    // no level.
    if (!manager || levels->childCount() == 0) {
        why = "no level is being played (load 2 first)";
        return nullptr;
    }
    auto* route = manager->currentLevel().getComponent<LevelRoute>();
    if (!route) {
        why = "the level has no route";
        return nullptr;
    }
    return &scene->createObject("Bot").addComponent<LevelBot>(route->start.at, route->route, std::move(report));
}
