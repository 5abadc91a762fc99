#include "platform/vehicle/TiltSteering.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

float TiltSteering::fullLockDegrees(float sensitivity) {
    float share = std::isfinite(sensitivity) ? std::clamp(sensitivity, 0.0f, 1.0f) : 0.0f;
    return kLeastSensitiveDegrees + share * (kMostSensitiveDegrees - kLeastSensitiveDegrees);
}

float TiltSteering::steer(glm::vec3 gravity, float sensitivity) {
    // The lean as an angle, whatever the length of the reading: shaking the device does not steer harder.
    float lean = glm::degrees(std::atan2(gravity.x, std::hypot(gravity.y, gravity.z)));
    return std::clamp(lean / fullLockDegrees(sensitivity), -1.0f, 1.0f);
}

}  // namespace engine
