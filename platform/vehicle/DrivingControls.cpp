/*
 * Merges the control sources into one Drive per frame and writes it to the player's vehicle. The
 * pedal and steer button setters only store state; Update combines that state with keys, gamepad
 * and wheel or tilt through manualDrive, unless an override is set, and hands the result to the
 * car findPlayer returns. Engine and gear commands bypass this path and go straight to that car,
 * doing nothing when there is none. A car being let go, on a change of vehicle or on disable, has
 * its inputs zeroed by release.
 */
#include "platform/vehicle/DrivingControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/TiltSteering.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

namespace {
float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

DrivingControls::DrivingControls() {
    bind("gearUp", &DrivingControls::gearUp);
    bind("gearDown", &DrivingControls::gearDown);
    bind("startEngine", &DrivingControls::startEngine);
    bind("stopEngine", &DrivingControls::stopEngine);
    bind("toggleEngine", &DrivingControls::toggleEngine);
}

void DrivingControls::setPedals(float gas, float brake, float handbrake) {
    gas_ = unit(gas);
    brake_ = unit(brake);
    handbrake_ = unit(handbrake);
}

void DrivingControls::setSteerButtons(bool left, bool right) {
    left_ = left;
    right_ = right;
}

void DrivingControls::gearUp() {
    if (VehicleController* car = findPlayer()) car->gearUp();
}

void DrivingControls::gearDown() {
    if (VehicleController* car = findPlayer()) car->gearDown();
}

void DrivingControls::startEngine() {
    if (VehicleController* car = findPlayer()) car->startEngine();
}

void DrivingControls::stopEngine() {
    if (VehicleController* car = findPlayer()) car->stopEngine();
}

void DrivingControls::toggleEngine() {
    if (VehicleController* car = findPlayer()) car->toggleEngine();
}

// All zeros clears the override rather than holding the car with no input, so holding it still
// takes a non-zero value such as brake 1.
void DrivingControls::setOverride(float throttle, float steer, float brake) {
    if (throttle == 0.0f && steer == 0.0f && brake == 0.0f)
        override_.reset();
    else
        override_ = Drive{unit(throttle), std::clamp(steer, -1.0f, 1.0f), unit(brake)};
}

void DrivingControls::OnEnable() {
    if (auto* input = engine().find<Input>())
        input->addAxisSource("Horizontal", this, [this] { return steer_; });
}

void DrivingControls::OnDisable() {
    // The axis source captures this component, so it is removed under the same key it was added
    // with and does not outlast the enabled state.
    if (auto* input = engine().find<Input>()) input->removeAxisSources(this);
    release();
    steer_ = 0.0f;
    ramp_.reset();
}

VehicleController* DrivingControls::findPlayer() {
    // The vehicle found stays the player's while it is active and tagged so: a search of the scene every
    // frame cost more than driving it.
    if (VehicleController* kept = vehicle_.get())
        if (kept->object().compareTag("Player") && kept->object().activeInHierarchy()) return kept;
    SceneObject* player = engine().scenes().findWithTag("Player");
    VehicleController* found = player ? player->getComponent<VehicleController>() : nullptr;
    // The old car's inputs are zeroed before the handle moves on; finding no player lets go of the
    // old car in the same way.
    if (found != vehicle_.get()) {
        release();
        vehicle_ = found;
    }
    return found;
}

void DrivingControls::release() {
    if (VehicleController* car = vehicle_.get()) {
        car->throttleInput = car->brakeInput = car->handbrakeInput = car->steerInput = 0.0f;
    }
    vehicle_ = nullptr;
}

DrivingControls::Drive DrivingControls::manualDrive(const Input* input, float& handbrake) {
    KitSettings& kit = KitSettings::of(engine());
    bool keyGas = false, keyBrake = false, keyLeft = false, keyRight = false, keyHandbrake = false;
    float padGas = 0.0f, padBrake = 0.0f, padSteer = 0.0f, tilt = 0.0f;
    if (input) {
        keyGas = input->keyHeld(Key::W) || input->keyHeld(Key::Up);
        keyBrake = input->keyHeld(Key::S) || input->keyHeld(Key::Down);
        keyLeft = input->keyHeld(Key::A) || input->keyHeld(Key::Left);
        keyRight = input->keyHeld(Key::D) || input->keyHeld(Key::Right);
        keyHandbrake = input->keyHeld(Key::Space);
        padGas = unit(input->gamepadAxisValue(2));
        padBrake = unit(input->gamepadAxisValue(3));
        padSteer = input->gamepadAxisValue(0);
        tilt = TiltSteering::steer(input->acceleration(), kit.tiltSensitivity);
    }
    // Left and right together cancel to 0, and an on-screen button held along with its key still
    // counts once.
    int held = ((right_ || keyRight) ? 1 : 0) - ((left_ || keyLeft) ? 1 : 0);
    // Advanced in wheel and tilt mode too, because the result is added to theirs below.
    float buttons = ramp_.update(held, kit.buttonSensitivity, kit.buttonGravity,
                                 static_cast<float>(engine().time().unscaledDeltaTime()));
    const std::function<float()>& wheel = wheel_ ? wheel_ : kitWheel_;
    // The wheel wins when both settings are on; with no wheel handed in, this term is 0 and does
    // not fall back to tilt.
    float mode = kit.useSteeringWheel ? (wheel ? wheel() : 0.0f) : kit.useTilt ? tilt : 0.0f;
    handbrake = std::max(handbrake_, keyHandbrake ? 1.0f : 0.0f);
    // Pedals take the strongest source, while steering sources add up: tilt 0.7 with buttons at
    // 0.5 makes 1.2, clamped to 1.
    return {std::max({gas_, keyGas ? 1.0f : 0.0f, padGas}),
            std::clamp(mode + buttons + padSteer, -1.0f, 1.0f),
            std::max({brake_, keyBrake ? 1.0f : 0.0f, padBrake})};
}

void DrivingControls::Update() {
    const Input* input = engine().find<Input>();
    float handbrake = 0.0f;
    // An override leaves the handbrake at the 0 set above, whatever the widget or key says.
    Drive drive = override_ ? *override_ : manualDrive(input, handbrake);
    // Stored before the vehicle check, so the "Horizontal" axis follows the steering even with no
    // car to drive.
    steer_ = drive.steer;

    VehicleController* car = findPlayer();
    if (!car) return;
    car->throttleInput = drive.throttle;
    car->brakeInput = drive.brake;
    car->handbrakeInput = handbrake;
    car->steerInput = drive.steer;
    if (input && !override_) {
        if (input->keyPressed(Key::E)) car->gearUp();
        if (input->keyPressed(Key::Q)) car->gearDown();
    }
}

}  // namespace engine
