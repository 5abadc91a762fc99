#include "platform/vehicle/SteerRamp.h"

#include <algorithm>

namespace engine {

float SteerRamp::update(int direction, float sensitivity, float gravity, float seconds) {
    float target = static_cast<float>(std::clamp(direction, -1, 1));
    // Changing sides first lets go of the old side, then pulls towards the new one.
    float rate = target == 0.0f ? gravity : value_ * target < 0.0f ? sensitivity + gravity : sensitivity;
    float step = std::max(rate, 0.0f) * seconds;
    value_ = value_ < target ? std::min(value_ + step, target) : std::max(value_ - step, target);
    return value_;
}

}  // namespace engine
