#include "platform/vehiclelook/SteeringWheelVisual.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

void SteeringWheelVisual::Update() {
    SceneObject* car = vehicle.get();
    auto* controller = car ? car->getComponent<VehicleController>() : nullptr;
    if (!controller) return;
    float target = std::clamp(controller->steerInput, -1.0f, 1.0f) * lockDegrees;
    float dt = static_cast<float>(engine().time().deltaTime());
    angle_ += (target - angle_) * std::min(1.0f, dt * 12.0f);
    // Steering right turns the rim clockwise as the driver sees it: negative about the wheel's own Z.
    transform().setLocalRotation(rest * glm::angleAxis(glm::radians(-angle_), glm::vec3(0, 0, 1)));
}

}  // namespace engine
