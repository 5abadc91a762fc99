#pragma once

#include "app/bot/BotHands.h"
#include "platform/core/Handle.h"

namespace engine {
class DrivingControls;
}

/// Drives through the driving controls' override, as the console's `drive` does: no widget is touched.
class OverrideHands : public BotHands {
public:
    void drive(engine::Engine& engine, const Autopilot::Inputs& wanted) override;
    void letGo(engine::Engine& engine) override;

private:
    /// Found again only once what was found is gone: a search of the scene every frame cost more than
    /// the driving.
    engine::DrivingControls* controls(engine::Engine& engine);

    engine::Handle<engine::DrivingControls> controls_;
};
