#pragma once

#include "app/Console.h"
#include "platform/core/Engine.h"

namespace app {

/// drive THROTTLE STEER BRAKE (the kit's driving controls; all zero hands back to the player) and
/// teleport PATH x y z [yaw] (a body is placed at rest; yaw in degrees about +Y, turning left). Both
/// print nothing.
void addVehicleCommands(Console& console, engine::Engine& engine);

}  // namespace app
