#pragma once

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/vehicle/VehicleSettings.h"

namespace engine {

/// Bullet's suspension and tyre tuning for a vehicle's settings (shared by the controller and the
/// bare-Bullet benchmark baseline, so both measure the same car).
btRaycastVehicle::btVehicleTuning bulletVehicleTuning(const VehicleSettings& settings, float gravity);

}  // namespace engine
