#pragma once

#include "platform/render/Material.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {
class SceneObject;
class VehicleController;
}  // namespace engine

/// The look of a vehicle assembled with the kit: painted shells on its chassis boxes (the cabin in glass)
/// and wheels the controller turns and steers.
void dressVehicle(engine::SceneObject& vehicle, engine::VehicleController& controller,
                  const engine::VehicleSettings& settings, const engine::Material& paint);
