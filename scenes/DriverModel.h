#pragma once

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

/// Seats a driver in `vehicle` whose eyes are at `eye` (the vehicle's frame, where its "drivercam"
/// looks from), with the steering wheel in front and the hands on it: a "Driver" object with the
/// humanoid animator, `hands`, the arm bones, the wheel model and the key poses around its rim, and
/// "Driver/Body" (head and torso), which the driver view hides.
engine::SceneObject& addDriver(engine::SceneObject& vehicle, glm::vec3 eye);
