#pragma once

#include "platform/vehicle/VehicleSettings.h"

namespace engine {

class SceneObject;
class VehicleController;

/// Makes `vehicle` drivable with `settings`: a RigidBody (mass, centre of mass, continuous collision,
/// never asleep), one BoxCollider per chassis box and a VehicleController. Looks and sound are the
/// caller's: wheel visuals go into VehicleController::wheelVisuals.
VehicleController& assembleVehicle(SceneObject& vehicle, const VehicleSettings& settings);

}  // namespace engine
