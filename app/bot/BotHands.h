#pragma once

#include "app/bot/Autopilot.h"

namespace engine {
class Engine;
}

/// How the bot's wanted inputs reach the car: straight into the kit's driving inputs, or through the
/// on-screen controls a player's fingers use.
class BotHands {
public:
    virtual ~BotHands() = default;
    /// Called every frame with what the autopilot wants now.
    virtual void drive(engine::Engine& engine, const Autopilot::Inputs& wanted) = 0;
    /// The level is over: hand the car back.
    virtual void letGo(engine::Engine& engine) = 0;
};
