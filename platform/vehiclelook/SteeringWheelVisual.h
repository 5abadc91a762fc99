#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {

/// Turns a steering-wheel model with the vehicle controller's steering input, eased like a hand would.
class SteeringWheelVisual : public Component {
public:
    ObjectRef vehicle;            ///< the object with the VehicleController
    glm::quat rest{1, 0, 0, 0};   ///< the wheel's rotation when straight; it turns about its own Z
    float lockDegrees = 270.0f;   ///< wheel turn at full steering input

    void Update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace engine
