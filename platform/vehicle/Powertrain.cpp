/*
 * Turns engine speed, gear and road speed into forces at the tyres. engineRpm gives the speed that
 * driveForce and engineBrakeForce expect, and both of those multiply torqueAt by ratio and divide
 * by the wheel radius. The settings are copied at construction, so a later change to the caller's
 * own does not reach this object.
 */
#include "platform/vehicle/Powertrain.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

Powertrain::Powertrain(const VehicleSettings& settings) : settings_(settings) {}

float Powertrain::torqueAt(float rpm) const {
    const auto& curve = settings_.torqueCurve;
    if (curve.empty()) return 0.0f;
    if (rpm <= curve.front().rpm) return curve.front().newtonMetres;
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (rpm <= curve[i].rpm) {
            const TorquePoint& a = curve[i - 1];
            const TorquePoint& b = curve[i];
            // Linear between neighbours, so the points must rise in rpm: 3000 between 2000 and
            // 4000 gives t = 0.5.
            float t = (rpm - a.rpm) / std::max(b.rpm - a.rpm, 1.0f);
            return a.newtonMetres + t * (b.newtonMetres - a.newtonMetres);
        }
    return curve.back().newtonMetres;
}

float Powertrain::ratio(int gear) const {
    if (gear < 0) return -settings_.reverseRatio * settings_.finalDrive;
    if (gear == 0 || gear > forwardGears()) return 0.0f;
    return settings_.gearRatios[static_cast<std::size_t>(gear - 1)] * settings_.finalDrive;
}

float Powertrain::engineRpm(int gear, float forwardSpeed) const {
    float wheelRpm = forwardSpeed / settings_.wheelRadius * 60.0f / glm::two_pi<float>();
    // Reverse speed times the negative reverse ratio comes out positive; rolling against the gear,
    // or neutral, falls back to idle.
    return std::max(settings_.idleRpm, wheelRpm * ratio(gear));
}

float Powertrain::driveForce(int gear, float rpm, float throttle) const {
    if (rpm >= settings_.maxRpm) return 0.0f;
    float wheelTorque =
        torqueAt(rpm) * std::clamp(throttle, 0.0f, 1.0f) * ratio(gear) * settings_.drivetrainEfficiency;
    return wheelTorque / settings_.wheelRadius;
}

float Powertrain::engineBrakeForce(int gear, float rpm) const {
    constexpr float kFadeRpm = 1000.0f;  // above idle, where engine braking is fully felt
    // With idle at 800 rpm, 1300 rpm gives a fade of 0.5.
    float fade = std::clamp((rpm - settings_.idleRpm) / kFadeRpm, 0.0f, 1.0f);
    float wheelTorque = settings_.engineBrakeShare * torqueAt(rpm) * fade * std::abs(ratio(gear)) *
                        settings_.drivetrainEfficiency;
    return wheelTorque / settings_.wheelRadius;
}

}  // namespace engine
