#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/bot/OverrideHands.h"

namespace engine {
class Engine;
}
class LevelBot;
class LevelRoute;

/// Puts a bot in the loaded gameplay scene, on the route of the level being played.
struct BotLauncher {
    /// The new bot, or nullptr with `why` set when no level is being played. It drives with `hands`.
    static LevelBot* launch(engine::Engine& engine, std::function<void(const std::string&)> report, std::string& why,
                            std::unique_ptr<BotHands> hands = std::make_unique<OverrideHands>());
    /// The route of the level being played (which a bot launched next follows), or nullptr with `why` set.
    static LevelRoute* currentRoute(engine::Engine& engine, std::string& why);
};
