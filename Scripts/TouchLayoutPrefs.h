#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/vehicle/DrivingControlsLayout.h"

namespace engine {
class Log;
class PrefsStore;
}  // namespace engine

/// The player's layout of the driving controls in the preference store, under keys of its own.
/// "TouchLayout" holds the format: absent or 0 is the default layout, 1 the form below. Then
/// "TouchLayout" + mode + control ("TouchLayoutButtonsGas", "TouchLayoutTiltBrake", ...) holds one int
/// for every control of every mode, pinned as DrivingControlsLayout::spotFor pins it:
///   bits  0-4   the size step (DrivingControlsLayout::scaleOfStep), 0..30
///   bits  5-15  design pixels up from the bottom of the safe area, + 1024
///   bits 16-27  design pixels across from its corner, + 2048
///   bits 28-29  the corner: 0 lower left, 1 bottom middle, 2 lower right
/// A stored layout that is malformed, of another format, or puts a control off the safe area, over
/// another or below the minimum touch size on the screen at hand, is ignored with one log line and the
/// default layout is used.
class TouchLayoutPrefs {
public:
    static constexpr const char* kFormatKey = "TouchLayout";
    static constexpr int kFormat = 1;

    static std::string key(engine::OnScreenSteering mode, const std::string& control);
    /// Stores the layout as it stands on a canvas of this size (the default as format 0). False, with
    /// nothing written, when a control stands where the form cannot say (a canvas wider than 2048).
    static bool save(engine::PrefsStore& prefs, const engine::DrivingControlsLayout& layout, glm::vec2 canvasSize);
    /// The stored layout, checked on `screen` (its safe area and minimum touch size) at this canvas
    /// size, or the default layout.
    static engine::DrivingControlsLayout load(const engine::PrefsStore& prefs, engine::Log& log,
                                              const engine::DrivingControlsLayout& screen, glm::vec2 canvasSize);
};
