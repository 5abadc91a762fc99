#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

/// One wheel, in the vehicle object's local space (+X right, +Y up, -Z forward).
struct WheelSettings {
    glm::vec3 position{0.0f};  ///< wheel centre with the suspension unloaded
    bool steered = false;
    bool driven = false;
    bool handbrake = false;  ///< the handbrake acts on it
};

/// A point of the engine's full-throttle torque curve.
struct TorquePoint {
    float rpm = 0.0f;
    float newtonMetres = 0.0f;
};

/// One box of the vehicle's collision shape, in its object's local space.
struct ChassisBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

/// Everything that makes one vehicle drive the way it does: plain data, read when a VehicleController is
/// created (VehicleTunings holds the named ones). The vehicle's origin sits on the ground between its
/// wheels; the suspension lets it settle a few centimetres lower.
struct VehicleSettings {
    std::string name;

    // Body
    float massKg = 1200.0f;
    glm::vec3 centerOfMass{0.0f, 0.45f, 0.0f};  ///< local, metres: low keeps it on its wheels
    std::vector<ChassisBox> chassis;  ///< several boxes, so trigger volumes can tell how much is inside

    // Engine
    std::vector<TorquePoint> torqueCurve;  ///< by ascending rpm; linear in between, flat beyond the ends
    float idleRpm = 900.0f;
    float maxRpm = 6500.0f;  ///< the rev limiter cuts the drive here

    // Gearbox
    std::vector<float> gearRatios;  ///< first gear first
    float reverseRatio = 3.3f;
    float finalDrive = 4.0f;
    float drivetrainEfficiency = 0.85f;
    float shiftUpRpm = 6000.0f;    ///< automatic gearbox
    float shiftDownRpm = 2800.0f;  ///< automatic gearbox; below the rpm an upshift lands on
    float shiftSeconds = 0.2f;     ///< no drive while a gear changes

    // Brakes, total at the wheels
    float brakeForceN = 10000.0f;
    float handbrakeForceN = 5000.0f;  ///< on the handbrake wheels, which also lose grip so the tail slides

    // Steering
    float maxSteerDegrees = 35.0f;
    float highSpeedSteerFactor = 0.4f;  ///< share of the lock left at highSpeedKmh and above
    float highSpeedKmh = 120.0f;
    float steerDegreesPerSecond = 220.0f;

    // Suspension, per wheel
    float suspensionStiffness = 70.0f;  ///< N per metre of compression per kg of vehicle
    float compressionDamping = 3.0f;    ///< N·s/m per kg
    float reboundDamping = 4.5f;        ///< N·s/m per kg
    float suspensionRestLength = 0.3f;  ///< metres from the mounting point to the unloaded wheel centre
    float suspensionTravel = 0.22f;     ///< metres the wheel can rise above that
    /// Bump stops: beyond 40 % of the travel the spring stiffens progressively, to this many times its rate
    /// again at full travel, so loops and landings do not bottom out a comfortable suspension.
    float bumpStopStiffening = 12.0f;
    float maxSuspensionForceG = 10.0f;  ///< per wheel, in the vehicle's weights: enough for loops and drops

    // Wheels and tyres
    float wheelRadius = 0.32f;
    float wheelWidth = 0.22f;
    float tyreGrip = 1.2f;       ///< friction coefficient
    float rollInfluence = 0.1f;  ///< 0..1: how much cornering force rolls the body
    std::vector<WheelSettings> wheels;

    // Air and road
    float dragCoefficient = 0.36f;      ///< N per (m/s)²
    float downforceCoefficient = 0.3f;  ///< N per (m/s)²
    float rollingResistance = 0.015f;   ///< share of the weight, while rolling
    float topSpeedKmh = 180.0f;         ///< the limiter
    float reverseTopSpeedKmh = 25.0f;   ///< the limiter in reverse
    /// Off the throttle in gear, the engine brakes with this share of its full-throttle torque.
    float engineBrakeShare = 0.15f;
    /// With no wheel on the ground the body's pitch and roll turning dies away at this rate (1/s), the
    /// way a driver's small corrections hold a car level in the air: a lip that tips the nose down leaves
    /// it landing on its wheels rather than its roof. Its heading is left alone.
    float airLevelling = 5.0f;
};

}  // namespace engine
