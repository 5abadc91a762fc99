#include "Scripts/DefaultTouchLayout.h"

using engine::DrivingControlsLayout;
using engine::OnScreenSteering;

namespace {

constexpr float kGearsFromRight = 230.0f;
constexpr float kGearsFromBottom = 230.0f;
/// The HUD's round button and the gap after it.
constexpr float kGearSpacing = 84.0f + 18.0f;

}  // namespace

DrivingControlsLayout DefaultTouchLayout::build() {
    using Spot = DrivingControlsLayout::Spot;
    DrivingControlsLayout layout = DrivingControlsLayout::standard();
    // Nothing steers under the left thumb when tilting, so the brake goes there.
    layout.place(OnScreenSteering::Tilt, "Brake", {Spot{{0.0f, 0.0f}, {100.0f, 21.0f}}});
    layout.place(OnScreenSteering::Wheel, "Brake", {Spot{{1.0f, 0.0f}, {-157.0f, 21.0f}}});
    layout.place(OnScreenSteering::Buttons, "Brake", {Spot{{1.0f, 0.0f}, {-157.0f, 21.0f}}});
    // Stacked over the handbrake, the gear buttons would reach up under the minimap on a wide phone;
    // beside the handbrake's row, over the brake, they stay low and still under the right thumb.
    layout.place("GearUp", {Spot{{1.0f, 0.0f}, {-kGearsFromRight, kGearsFromBottom}}});
    layout.place("GearDown", {Spot{{1.0f, 0.0f}, {-(kGearsFromRight + kGearSpacing), kGearsFromBottom}}});
    return layout;
}
