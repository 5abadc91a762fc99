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

}  // namespace engine
