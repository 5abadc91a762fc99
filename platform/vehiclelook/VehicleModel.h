#pragma once

#include <string_view>

#include <glm/vec4.hpp>

#include "platform/vehicle/VehicleSettings.h"

namespace engine {

class SceneObject;

/// Builds the look of a vehicle of `type` ("hatchback", "muscle", "suv", "sports", "buggy") in
/// `bodyColor` (sRGB) under `vehicle`, sized from `settings` (the tuning's chassis and wheels): a child
/// "Model" with a lofted, rounded body in glossy paint, glass, bumpers, glowing head- and tail-lamps
/// with two headlight spot lights ("HeadlightL", "HeadlightR"), mirrors or a spoiler where the type has
/// them, a driver ("Driver", see SeatedDriver.h) at a steering wheel that turns with the steering, and
/// four wheels ("Wheel0".."Wheel3", in the settings' order). When `vehicle` has a VehicleController the
/// wheels become its wheel visuals, so they sit where the physics wheels are, roll and steer.
/// Throws std::invalid_argument naming an unknown type.
SceneObject& buildVehicleModel(SceneObject& vehicle, std::string_view type, glm::vec4 bodyColor,
                               const VehicleSettings& settings);

}  // namespace engine
