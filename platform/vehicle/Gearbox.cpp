#include "platform/vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/VehicleSettings.h"

namespace engine {

namespace {
constexpr float kStandstill = 0.5f;  // m/s
constexpr float kPressed = 0.1f;
constexpr float kCoastingDownShare = 0.6f;  // of the shift-down rpm
constexpr float kCoastingUpShare = 1.5f;    // of the shift-down rpm
}  // namespace

Gearbox::Gearbox(const VehicleSettings& settings)
    : forwardGears_(std::max(static_cast<int>(settings.gearRatios.size()), 1)),
      shiftUpRpm_(settings.shiftUpRpm),
      shiftDownRpm_(settings.shiftDownRpm),
      shiftSeconds_(settings.shiftSeconds) {}

void Gearbox::engage(int gear) {
    if (gear == gear_) return;
    gear_ = gear;
    shiftLeft_ = shiftSeconds_;
}

void Gearbox::automatic(float rpm, float forwardSpeed, float groundSpeed, float throttle, float brake) {
    bool standing = std::abs(forwardSpeed) < kStandstill && groundSpeed < kStandstill;
    bool braking = brake > kPressed;
    if (braking && !brakeHeld_) brakePressedStanding_ = standing;
    if (!braking) brakePressedStanding_ = false;
    brakeHeld_ = braking;
    if (gear_ == 0) {
        gear_ = 1;
    } else if (gear_ > 0 && standing && braking && brakePressedStanding_ && throttle < kPressed) {
        gear_ = -1;  // straight in, as an automatic does from a standstill
    } else if (gear_ < 0 &&
               ((standing && throttle > kPressed && brake < kPressed) || forwardSpeed > kStandstill)) {
        gear_ = 1;
    } else if (gear_ > 0 && !shifting()) {
        bool coasting = throttle < kPressed;
        // Off the throttle it changes up early, the way an automatic settles into a cruising gear.
        float upAt = coasting ? kCoastingUpShare * shiftDownRpm_ : shiftUpRpm_;
        if (rpm > upAt && gear_ < forwardGears_) engage(gear_ + 1);
        // Coasting, it holds the gear longer, as an automatic does, so engine braking stays gentle.
        else if (rpm < (coasting ? kCoastingDownShare * shiftDownRpm_ : shiftDownRpm_) && gear_ > 1)
            engage(gear_ - 1);
    }
}

void Gearbox::shiftUp() {
    if (gear_ < forwardGears_) engage(gear_ + 1);
}

void Gearbox::shiftDown() {
    if (gear_ > -1) engage(gear_ - 1);
}

void Gearbox::advance(float seconds) {
    shiftLeft_ = std::max(0.0f, shiftLeft_ - seconds);
}

}  // namespace engine
