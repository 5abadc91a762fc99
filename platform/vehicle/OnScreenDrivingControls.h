#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class DrivingControls;
class OnScreenSteeringWheel;
class SceneObject;
class UiButton;
class UiText;
class VehicleController;
struct KitSettings;

/// How the player steers on screen, after KitSettings.
enum class OnScreenSteering { Buttons, Wheel, Tilt };

/// The kit's touch controls for the player's vehicle, laid out for a landscape phone. Every frame they
/// follow KitSettings and feed DrivingControls:
/// - the pedals (gas, brake, handbrake) and the steering buttons count while a finger holds them, each
///   on its own, so one thumb keeps the gas down while the other steers;
/// - the wheel flag shows the on-screen wheel in place of the steering buttons, the tilt flag shows no
///   steering control at all, and the wheel flag wins when both are on;
/// - the gear buttons show only while the player's vehicle has the semi-automatic gearbox;
/// - the speedometer shows the speed in the kit's unit and the gear (R, N, 1, 2, ...).
/// A flag changed between frames takes effect in the next frame. Disabled, they hand back every pedal.
class OnScreenDrivingControls : public Component {
public:
    /// Adds "OnScreenControls" under a canvas object, covering it, with the widgets scripts reach by
    /// name: "Gas", "Brake", "Handbrake", "SteerLeft", "SteerRight", "Wheel", "GearUp", "GearDown" and
    /// "Speedometer" (its gear in "Speedometer/Gear").
    static OnScreenDrivingControls& build(SceneObject& canvasObject, DrivingControls& controls);

    /// The steering control on show.
    OnScreenSteering steering() const { return steering_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void inspect(InspectFields& out) const override;

private:
    void showWidgets(OnScreenSteering steering, const VehicleController* vehicle);
    void feedControls(DrivingControls& controls) const;
    void showSpeed(const VehicleController& vehicle, const KitSettings& kit);
    void paintPressed() const;

    Handle<DrivingControls> controls_;
    Handle<UiButton> gas_, brake_, handbrake_;
    Handle<UiButton> steerLeft_, steerRight_;
    Handle<UiButton> gearUp_, gearDown_;
    Handle<OnScreenSteeringWheel> wheel_;
    Handle<UiText> speed_, gear_;
    OnScreenSteering steering_ = OnScreenSteering::Buttons;
};

}  // namespace engine
