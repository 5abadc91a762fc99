#include "platform/vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/VehicleSettings.h"

namespace engine {

namespace {
constexpr float kStandstill = 0.5f;  // m/s
constexpr float kPressed = 0.1f;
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

void Gearbox::automatic(float rpm, float forwardSpeed, float throttle, float brake) {
    bool standing = std::abs(forwardSpeed) < kStandstill;
    if (gear_ == 0) {
        gear_ = 1;
    } else if (gear_ > 0 && standing && brake > kPressed && throttle < kPressed) {
        gear_ = -1;  // straight in, as an automatic does from a standstill
    } else if (gear_ < 0 &&
               ((standing && throttle > kPressed && brake < kPressed) || forwardSpeed > kStandstill)) {
        gear_ = 1;
    } else if (gear_ > 0 && !shifting()) {
        if (rpm > shiftUpRpm_ && gear_ < forwardGears_)
            engage(gear_ + 1);
        else if (rpm < shiftDownRpm_ && gear_ > 1)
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
