#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// load, frames, wait, call, key, axis, tree, get, static, raise, log, timescale, net, focus, clock, help, quit.
void addCoreCommands(Console& console, engine::Engine& engine);

}  // namespace app
