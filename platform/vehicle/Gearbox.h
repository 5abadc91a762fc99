#pragma once

namespace engine {

struct VehicleSettings;

/// The gear that is in: -1 reverse, 0 neutral, 1..n forward. The automatic mode changes up and down by
/// engine speed, engages reverse when the brake is pressed afresh at a standstill (never by the press that
/// brought the vehicle to a stop, so holding the brake keeps it standing) and first gear when the throttle
/// is held at a standstill in reverse; the semi-automatic mode changes only when told, one gear at a time
/// (... 2, 1, N, R). No drive reaches the wheels while a gear changes.
class Gearbox {
public:
    explicit Gearbox(const VehicleSettings& settings);

    int gear() const { return gear_; }
    bool shifting() const { return shiftLeft_ > 0.0f; }

    /// One step of the automatic mode. `rpm` is the engine speed in the current gear, `forwardSpeed` m/s
    /// along the vehicle's forward axis, `groundSpeed` m/s in any direction along the ground (a car
    /// sliding sideways is not standing), `throttle` and `brake` the pedals 0..1.
    void automatic(float rpm, float forwardSpeed, float groundSpeed, float throttle, float brake);
    void shiftUp();
    void shiftDown();
    /// Lets a gear change run on for `seconds`.
    void advance(float seconds);

private:
    void engage(int gear);

    int forwardGears_;
    float shiftUpRpm_;
    float shiftDownRpm_;
    float shiftSeconds_;
    int gear_ = 1;
    float shiftLeft_ = 0.0f;
    bool brakeHeld_ = false;
    bool brakePressedStanding_ = false;  // the press now held began with the vehicle at rest
};

}  // namespace engine
