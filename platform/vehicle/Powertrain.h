#pragma once

#include "platform/vehicle/VehicleSettings.h"

namespace engine {

/// Engine and drivetrain of one vehicle: torque by engine speed, engine speed from road speed, and the
/// drive force that reaches the road.
class Powertrain {
public:
    explicit Powertrain(const VehicleSettings& settings);

    /// Full-throttle torque at `rpm`, newton-metres.
    float torqueAt(float rpm) const;
    /// Overall ratio of a gear (-1 reverse: negative; 0 neutral: 0) including the final drive.
    float ratio(int gear) const;
    /// Engine speed in `gear` when rolling at `forwardSpeed` m/s, never below idle (the clutch slips).
    float engineRpm(int gear, float forwardSpeed) const;
    /// Total force at the tyres along the vehicle's forward axis, newtons (negative in reverse); nothing
    /// at or above the rev limiter.
    float driveForce(int gear, float rpm, float throttle) const;

    /// What the engine holds back with in `gear` at `rpm` with the throttle shut, newtons at the tyres
    /// (always positive): a share of the torque curve, fading out towards idle, where the clutch slips.
    float engineBrakeForce(int gear, float rpm) const;

    int forwardGears() const { return static_cast<int>(settings_.gearRatios.size()); }
    float idleRpm() const { return settings_.idleRpm; }
    float maxRpm() const { return settings_.maxRpm; }

private:
    VehicleSettings settings_;
};

}  // namespace engine
