#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// settle [SECONDS]: wait until the services' background work (remote configuration steps and fetches,
/// analytics writes and the dependency check) has come back, at most SECONDS of real time
void addServiceCommands(Console& console, engine::Engine& engine);

}  // namespace app
