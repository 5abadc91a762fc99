#pragma once

#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/SteerRamp.h"

namespace engine {

class Input;
class VehicleController;

/// The kit's driving controls. Every frame they read KitSettings and drive the VehicleController of the
/// active object tagged "Player" (looked up each frame, so a newly chosen vehicle takes over at once):
/// - keys: W/Up gas, S/Down brake (reverse from a standstill), A/D/Left/Right steer, Space handbrake,
///   E/Q gear up/down; gamepad: left stick steers, right trigger (axis 2) gas, left trigger (axis 3) brake;
/// - the on-screen widgets through the setters below;
/// - steering by the on-screen wheel when KitSettings::useSteeringWheel is on, by device tilt (see
///   TiltSteering; the tilt sensitivity is the settings slider's 0..1) when useTilt is on, else by buttons
///   and keys, ramped with the button sensitivity and gravity;
/// - the console's `drive`, which overrides all of that until it is given all zeros.
/// The current steering also feeds the "Horizontal" input axis.
class DrivingControls : public Component {
public:
    DrivingControls();

    /// A steering wheel of the game's, -1..1, steering in the wheel mode; an empty one hands steering back
    /// to the kit's own wheel. It stays in force whatever the kit's on-screen controls do.
    void setSteeringWheel(std::function<float()> wheel) { wheel_ = std::move(wheel); }
    bool hasSteeringWheel() const { return static_cast<bool>(wheel_); }
    /// The kit's own on-screen wheel, used only while the game has handed in none.
    void setKitWheel(std::function<float()> wheel) { kitWheel_ = std::move(wheel); }
    /// On-screen pedals, each 0..1, held until set again.
    void setPedals(float gas, float brake, float handbrake);
    /// On-screen steering buttons held.
    void setSteerButtons(bool left, bool right);
    void gearUp();
    void gearDown();
    /// The player's engine, for an engine button: bound as "startEngine", "stopEngine", "toggleEngine".
    void startEngine();
    void stopEngine();
    void toggleEngine();
    /// Throttle 0..1, steering -1..1, brake 0..1; all zero hands control back to the player.
    void setOverride(float throttle, float steer, float brake);
    bool overriding() const { return override_.has_value(); }

    float steering() const { return steer_; }
    /// The vehicle being driven, or nullptr.
    VehicleController* vehicle() const { return vehicle_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Drive {
        float throttle, steer, brake;
    };
    VehicleController* findPlayer();
    void release();
    Drive manualDrive(const Input* input, float& handbrake);

    std::function<float()> wheel_;
    std::function<float()> kitWheel_;
    std::optional<Drive> override_;
    float gas_ = 0.0f, brake_ = 0.0f, handbrake_ = 0.0f;
    bool left_ = false, right_ = false;
    SteerRamp ramp_;
    float steer_ = 0.0f;
    Handle<VehicleController> vehicle_;
};

}  // namespace engine
