#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// ads [fill always|never|RATE [SEED]] [latency SECONDS] [close] [reward] [panel]: drive the in-process
/// ad network (the format is described in AdsCommands.cpp)
void addAdsCommands(Console& console, engine::Engine& engine);

}  // namespace app
