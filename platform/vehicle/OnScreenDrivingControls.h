#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/DrivingControlsLayout.h"
#include "platform/vehicle/OnScreenSteering.h"

namespace engine {

class DrivingControls;
class OnScreenSteeringWheel;
class SpeedometerDial;
class SceneObject;
class UiButton;
class UiCanvas;
class VehicleController;
struct KitSettings;

/// The kit's touch controls for the player's vehicle, placed by a DrivingControlsLayout that the game may
/// change (per steering mode, with the screen's safe area); they are arranged again whenever the layout,
/// the steering mode or the canvas's size changes. Every frame they follow KitSettings and feed
/// DrivingControls:
/// - the pedals (gas, brake, handbrake) and the steering buttons count while a finger holds them, each
///   on its own, so one thumb keeps the gas down while the other steers;
/// - the wheel flag shows the on-screen wheel in place of the steering buttons, the tilt flag shows no
///   steering control at all, and the wheel flag wins when both are on; a wheel the game handed to
///   DrivingControls steers in place of the kit's, which is then not shown;
/// - the gear buttons show only while the player's vehicle has the semi-automatic gearbox;
/// - every control a finger works is at least 9 mm across at the Application's screen density, grown
///   around its place when the canvas would draw it smaller;
/// - the speedometer dial shows the speed in the kit's unit against the vehicle's limiter, and the gear
///   (R, N, 1, 2, ...).
/// A flag changed between frames takes effect in the next frame. Disabled, they hand back every pedal.
class OnScreenDrivingControls : public Component {
public:
    /// Adds "OnScreenControls" under a canvas object, covering it, with the widgets scripts reach by
    /// name: "Gas", "Brake", "Handbrake", "SteerLeft", "SteerRight", "Wheel", "GearUp", "GearDown" and
    /// "Speedometer" (a SpeedometerDial: its figures on it, "Speedometer/Unit", the gear in "Speedometer/Gear").
    static OnScreenDrivingControls& build(SceneObject& canvasObject, DrivingControls& controls);
    /// The same widgets as a picture for a layout editor: they drive nothing and show every control of
    /// the mode they preview (the gears and the speedometer too), whatever KitSettings say.
    static OnScreenDrivingControls& buildPreview(SceneObject& canvasObject, OnScreenSteering mode);
    /// Shows another mode's controls; only for a preview.
    void preview(OnScreenSteering mode);

    /// The steering control on show.
    OnScreenSteering steering() const { return steering_; }
    /// Where the controls go; changes apply in the next frame.
    DrivingControlsLayout& layout() { return layout_; }
    const DrivingControlsLayout& layout() const { return layout_; }
    /// The canvas's size in design pixels, which the layout is arranged on.
    glm::vec2 canvasSize() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void inspect(InspectFields& out) const override;

private:
    static OnScreenDrivingControls& buildWidgets(SceneObject& canvasObject);
    void showWidgets(OnScreenSteering steering, const VehicleController* vehicle);
    void feedControls(DrivingControls& controls) const;
    void showSpeed(const VehicleController& vehicle, const KitSettings& kit);
    void paintPressed() const;
    /// Sets the layout's smallest touch control from the screen's density and the canvas's scale.
    void fitThumbs();
    void arrange();

    Handle<DrivingControls> controls_;
    Handle<UiButton> gas_, brake_, handbrake_;
    Handle<UiButton> steerLeft_, steerRight_;
    Handle<UiButton> gearUp_, gearDown_;
    Handle<OnScreenSteeringWheel> wheel_;
    Handle<SpeedometerDial> dial_;
    OnScreenSteering steering_ = OnScreenSteering::Buttons;
    std::optional<OnScreenSteering> previewing_;
    DrivingControlsLayout layout_ = DrivingControlsLayout::standard();
    bool arranged_ = false;
    OnScreenSteering arrangedFor_ = OnScreenSteering::Buttons;
    glm::vec2 arrangedSize_{0.0f};
    int arrangedRevision_ = 0;
};

}  // namespace engine
