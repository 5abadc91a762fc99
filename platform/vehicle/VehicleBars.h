#pragma once

namespace engine {

/// How a vehicle compares on a garage's three bars, each 0..1 (1 is the best of the kit's tunings):
/// top speed, cornering (tyre grip times the steering lock at low and high speed, over the square root of
/// the mass), and deceleration under full brake.
struct VehicleBars {
    float speed = 0.0f;
    float handling = 0.0f;
    float brake = 0.0f;
};

}  // namespace engine
