#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// prefs clear | set-int K V | set-float K V | get K | dump
void addPrefsCommands(Console& console, engine::Engine& engine);

}  // namespace app
