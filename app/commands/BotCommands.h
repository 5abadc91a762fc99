#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// bot: the autopilot drives the loaded level to its end with the kit's inputs and prints
/// "bot: complete|fail|timeup after S s" (S in game seconds).
void addBotCommands(Console& console, engine::Engine& engine);

}  // namespace app
