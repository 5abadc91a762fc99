#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// Steering from how far the player leans the device to the side, with the sensitivity the settings
/// slider stores (0..1). The slider sets the lean that reaches full lock: 45 degrees at 0 (the least
/// sensitive, still steering), 30 at the default 0.5 and 15 at 1; steering grows evenly with the lean's
/// angle up to there. Values outside 0..1 count as the nearest end.
class TiltSteering {
public:
    static constexpr float kLeastSensitiveDegrees = 45.0f;
    static constexpr float kMostSensitiveDegrees = 15.0f;

    /// The sideways lean, degrees, at which steering reaches full lock.
    static float fullLockDegrees(float sensitivity);
    /// -1..1 from gravity in the screen's axes (x to the picture's right), in g.
    static float steer(glm::vec3 gravity, float sensitivity);
};

}  // namespace engine
