#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// click PATH: a finger press and release at the centre of a UI object, hit-tested like any finger.
void addUiCommands(Console& console, engine::Engine& engine);

}  // namespace app
