/*
 * Finds the route of the level in the current scene and, when the drive can still end, adds a
 * "Bot" object with a LevelBot to that scene. Each refusal returns nullptr and leaves its reason
 * in `why`, which the caller can show as it is.
 */
#include "app/bot/BotLauncher.h"

#include "Scripts/Constants.h"
#include "Scripts/LevelManager.h"
#include "app/bot/LevelBot.h"
#include "platform/core/Engine.h"
#include "scenes/gameplay/LevelRoute.h"

LevelRoute* BotLauncher::currentRoute(engine::Engine& engine, std::string& why) {
    engine::Scene* scene = engine.scenes().current();
    engine::SceneObject* levels = scene ? scene->findRoot("Levels") : nullptr;
    auto* manager = levels ? levels->getComponent<LevelManager>() : nullptr;
    if (!manager || levels->childCount() == 0) {
        why = "no level is being played (load 2 first)";
        return nullptr;
    }
    // The manager is asked for its current level only after the check above has shown that
    // "Levels" has a child.
    auto* route = manager->currentLevel().getComponent<LevelRoute>();
    if (!route) why = "the level has no route";
    return route;
}

LevelBot* BotLauncher::launch(engine::Engine& engine, std::function<void(const std::string&)> report,
                              std::string& why, std::unique_ptr<BotHands> hands) {
    LevelRoute* route = currentRoute(engine, why);
    if (!route) return nullptr;
    // Neither would ever end the drive: the end events have been raised, or game time does not run.
    if (Constants::levelOver) {
        why = "the level is already over (load 2 to play it again)";
        return nullptr;
    }
    if (engine.time().timeScale() == 0.0) {
        why = "the game is paused (resume it first)";
        return nullptr;
    }
    // current() needs no null check here: currentRoute has just found the route through that same
    // scene.
    return &engine.scenes().current()->createObject("Bot").addComponent<LevelBot>(
        route->start.at, route->route, std::move(hands), LevelBot::frameBudget(route->limit), std::move(report));
}
