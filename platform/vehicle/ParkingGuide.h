#pragma once

#include <array>

#include <glm/vec2.hpp>

namespace engine {

/// The two lines a parking camera draws on the ground: where the wheels on each side will run if the
/// steering is held, bent by the steering angle. Points are in the vehicle's ground plane, `x` to its
/// right and `y` along its forward axis, in metres from its origin; the first point of each line sits
/// on the axle it starts from, the wheel's half track out from its middle.
struct ParkingGuide {
    static constexpr int kPoints = 9;
    using Line = std::array<glm::vec2, kPoints>;

    /// The path's curvature (1/m, positive bending to the vehicle's right), 0 when straight.
    float curvature = 0.0f;
    Line left{};
    Line right{};

    /// `reversing`: the lines start at the rear axle (at `rearAxle` along the forward axis) and run
    /// backwards, the rear axle turning about the point level with it, `wheelbase / tan(steer)` to the
    /// side; otherwise they start at the front axle and run forwards on the front axle's circle,
    /// `wheelbase / sin(steer)` from the same point. Either way both lines are arcs about that point. `steerDegrees` is the front wheels' angle, positive
    /// to the right; `halfTrack` half the distance between the left and right wheels.
    static ParkingGuide compute(float wheelbase, float halfTrack, float rearAxle, float steerDegrees, bool reversing,
                                float length);
};

}  // namespace engine
