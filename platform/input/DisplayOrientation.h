#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// Which way up the display is, relative to the device held in portrait (as SDL reports it).
enum class DisplayOrientation {
    Unknown,
    Landscape,         ///< turned so its right-hand side is up
    LandscapeFlipped,  ///< turned so its left-hand side is up
    Portrait,
    PortraitFlipped,
};

/// A device-axis acceleration (x right, y up, z out of the screen, as held in portrait) turned into the
/// axes of the picture the player sees: x towards the screen's right as displayed, y towards its top.
/// Unknown (a desktop) leaves it as it is.
glm::vec3 toScreenAxes(glm::vec3 deviceAcceleration, DisplayOrientation orientation);

/// The orientation of a screen turned `degrees` from the device's own portrait, as a browser reports
/// it (screen.orientation.angle: 0, 90, 180 or 270; the older window.orientation says -90 for 270).
/// 90 is the device turned anticlockwise, its right-hand side up. Anything else is Unknown.
DisplayOrientation displayOrientationAtAngle(int degrees);

}  // namespace engine
