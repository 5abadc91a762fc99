/*
 * Answers from the current velocity, ground contact and handbrake alone, keeping no state between
 * calls.
 */
#include "platform/vehiclelook/TyreSlide.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

bool tyresSliding(const VehicleController& car, const RigidBody& body, glm::vec3 right, float slideSpeed) {
    glm::vec3 velocity = body.linearVelocity();
    float speed = glm::length(velocity);
    float sideways = std::abs(glm::dot(velocity, right));
    // At 3.5 m/s a pulled handbrake is not enough, but 2.6 sideways against 2.5 is.
    return car.wheelsOnGround() >= 2 && speed > 3.0f &&
           (sideways > slideSpeed || (car.handbrakeInput > 0.3f && speed > 4.0f));
}

}  // namespace engine
