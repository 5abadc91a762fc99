#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// audio: what plays (the format is described in AudioCommands.cpp)
void addAudioCommands(Console& console, engine::Engine& engine);

}  // namespace app
