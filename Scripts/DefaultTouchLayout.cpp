#include "Scripts/DefaultTouchLayout.h"

using engine::DrivingControlsLayout;
using engine::OnScreenSteering;

DrivingControlsLayout DefaultTouchLayout::build() {
    using Spot = DrivingControlsLayout::Spot;
    DrivingControlsLayout layout = DrivingControlsLayout::standard();
    // Nothing steers under the left thumb when tilting, so the brake goes there.
    layout.place(OnScreenSteering::Tilt, "Brake", {Spot{{0.0f, 0.0f}, {100.0f, 21.0f}}});
    layout.place(OnScreenSteering::Wheel, "Brake", {Spot{{1.0f, 0.0f}, {-157.0f, 21.0f}}});
    layout.place(OnScreenSteering::Buttons, "Brake", {Spot{{1.0f, 0.0f}, {-157.0f, 21.0f}}});
    return layout;
}
