#pragma once

#include "platform/vehicle/DrivingControlsLayout.h"

/// The driving controls as the gameplay HUD lays them out until the player edits them: the kit's layout
/// with the brake beside the gas (or under the free left thumb when tilting steers) and the gear buttons
/// low beside the handbrake's row.
struct DefaultTouchLayout {
    static engine::DrivingControlsLayout build();
};
