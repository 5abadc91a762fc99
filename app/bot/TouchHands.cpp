/*
 * Each frame the wanted pedals become on-or-off holds through their pulses, and the steering goes
 * to the one method the kit settings select. Fingers are placed from the controls' current screen
 * positions, so they follow a layout that moves. The pulses, the fingers' state and the wheel
 * bearing last from frame to frame, so drive() is meant to be called once per frame.
 */
#include "app/bot/TouchHands.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "Scripts/SteeringWheelScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPlacement.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/TiltSteering.h"

namespace {

/// Below this share a pulsed control stays off: the autopilot's noise, not a wish.
constexpr float kDeadShare = 0.05f;
/// The finger sits on the wheel's rim, well outside the dead zone round its centre.
constexpr float kWheelGrip = 0.75f;

engine::SceneObject* activeControl(engine::Engine& engine, const char* name) {
    engine::SceneObject* found = engine.scenes().findPath(std::string(TouchHands::kControls) + name);
    return found && found->activeInHierarchy() ? found : nullptr;
}

}  // namespace

// `owed` is the share asked for but not yet given. At 0.5 it reaches 0.5 and presses, leaving
// -0.5; the next frame brings it to 0 and releases, so the control is held every other frame. At
// 0.25 it is held one frame in four.
bool TouchHands::Pulse::next(float wanted) {
    if (wanted < kDeadShare) {
        // Dropping the remainder keeps an old wish from changing when the next press comes.
        owed = 0.0f;
        return false;
    }
    owed += std::min(wanted, 1.0f);
    if (owed < 0.5f) return false;
    owed -= 1.0f;
    return true;
}

// The finger is also lifted when the control is missing, inactive or has no placement, so it does
// not stay down on something that has left the screen.
void TouchHands::hold(engine::Engine& engine, TouchFinger& finger, const char* control, bool down) {
    auto* input = engine.find<engine::Input>();
    if (!input) return;
    engine::SceneObject* target = down ? activeControl(engine, control) : nullptr;
    std::optional<engine::UiPlacement> placed = target ? engine::UiPlacement::of(*target) : std::nullopt;
    if (placed)
        finger.touch(*input, placed->screenCentre());
    else
        finger.lift(*input);
}

void TouchHands::drive(engine::Engine& engine, const Autopilot::Inputs& wanted) {
    auto* input = engine.find<engine::Input>();
    if (!input) return;
    hold(engine, gas_, "Gas", gasPulse_.next(wanted.throttle));
    hold(engine, brake_, "Brake", brakePulse_.next(wanted.brake));
    // The wheel comes before tilt when both settings are on.
    const engine::KitSettings& kit = engine::KitSettings::of(engine);
    if (kit.useSteeringWheel) {
        steerByWheel(engine, wanted.steer);
    } else if (kit.useTilt) {
        steerByTilt(*input, wanted.steer, kit.tiltSensitivity);
    } else {
        steerByButtons(engine, wanted.steer);
    }
}

void TouchHands::steerByButtons(engine::Engine& engine, float steer) {
    // One pulse serves both directions: the size of the steer sets the share and its sign the
    // button. The other button's finger is lifted in the same frame.
    bool on = steerPulse_.next(std::fabs(steer));
    hold(engine, left_, "SteerLeft", on && steer < 0.0f);
    hold(engine, right_, "SteerRight", on && steer > 0.0f);
}

void TouchHands::steerByWheel(engine::Engine& engine, float steer) {
    auto* input = engine.find<engine::Input>();
    // The HUD's own wheel when the game shows it, else the kit's.
    engine::SceneObject* wheel = activeControl(engine, "SteeringWheel");
    float lock = SteeringWheelScript::maximumSteeringAngle;
    if (!wheel) {
        wheel = activeControl(engine, "Wheel");
        lock = engine::OnScreenSteeringWheel::kMaxDegrees;
    }
    std::optional<engine::UiPlacement> placed = wheel ? engine::UiPlacement::of(*wheel) : std::nullopt;
    if (!placed) {
        wheel_.lift(*input);
        return;
    }
    if (!wheel_.down()) wheelBearing_ = 0.0f;  // grabbed at the top, where the wheel reads straight
    // If the lock were 200 degrees, a steer of 1 would ask for 200 and be held at 170.
    float target = std::clamp(steer * lock, -kWheelReachDegrees, kWheelReachDegrees);
    // Going from 10 towards -30, one step of 20 would reach -10; the change of sign stops the
    // finger at 0, and the next frame takes it to -20.
    float bearing = wheelBearing_ + std::clamp(target - wheelBearing_, -kWheelStepDegrees, kWheelStepDegrees);
    // Over the top the finger stops on it once: a wheel that reads the angle from straight up cannot tell
    // which way a finger crossed in one step.
    if (bearing * wheelBearing_ < 0.0f) bearing = 0.0f;
    wheelBearing_ = bearing;
    std::array<glm::vec2, 4> corners = placed->screenCorners();
    // Half the shorter side, so that the grip stays on the wheel when its rectangle is not square.
    float radius = 0.5f * std::min(glm::length(corners[2] - corners[1]), glm::length(corners[1] - corners[0]));
    float radians = glm::radians(bearing);
    // Bearing 0 gives the offset (0, -1), the top, as screen y grows downwards; 90 degrees gives
    // (1, 0), the right.
    glm::vec2 at = placed->screenCentre() + kWheelGrip * radius * glm::vec2(std::sin(radians), -std::cos(radians));
    wheel_.touch(*input, at);
}

void TouchHands::steerByTilt(engine::Input& input, float steer, float sensitivity) {
    // The acceleration has length 1 and turns about the y axis with the lean; a steer of 0 gives
    // (0, 0, -1).
    float lean = glm::radians(steer * engine::TiltSteering::fullLockDegrees(sensitivity));
    input.setAcceleration({std::sin(lean), 0.0f, -std::cos(lean)});
}

void TouchHands::letGo(engine::Engine& engine) {
    auto* input = engine.find<engine::Input>();
    if (!input) return;
    for (TouchFinger* finger : {&gas_, &brake_, &left_, &right_, &wheel_}) finger->lift(*input);
    // No lift undoes a lean, so the device is set level again. With a steer of 0 the sensitivity
    // passed makes no difference.
    if (engine::KitSettings::of(engine).useTilt) steerByTilt(*input, 0.0f, 0.5f);
}
