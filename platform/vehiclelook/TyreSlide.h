#pragma once

#include <glm/vec3.hpp>

namespace engine {

class RigidBody;
class VehicleController;

/// Whether a vehicle's tyres are sliding over the ground: at least two wheels down, moving, and either
/// drifting sideways (across `right`, the body's right) faster than `slideSpeed` m/s or dragged on a pulled
/// handbrake. The skid marks and the wheel dust read the same slide.
bool tyresSliding(const VehicleController& car, const RigidBody& body, glm::vec3 right, float slideSpeed);

}  // namespace engine
