/*
 * Turns device-axis vectors into picture axes by quarter turns about z, and maps a browser's angle
 * to the orientation that selects the turn.
 */
#include "platform/input/DisplayOrientation.h"

namespace engine {

glm::vec3 toScreenAxes(glm::vec3 a, DisplayOrientation orientation) {
    switch (orientation) {
        case DisplayOrientation::Landscape:
            // The device's right-hand edge is the top: the picture's right runs along the device's -y.
            return {-a.y, a.x, a.z};
        case DisplayOrientation::LandscapeFlipped:
            // The left edge is the top: (-1, 0, 0) comes out as (0, 1, 0).
            return {a.y, -a.x, a.z};
        case DisplayOrientation::PortraitFlipped:
            return {-a.x, -a.y, a.z};
        case DisplayOrientation::Portrait:
        case DisplayOrientation::Unknown:
            break;
    }
    return a;
}

DisplayOrientation displayOrientationAtAngle(int degrees) {
    // C++ remainders keep their sign: -90 stays -90 until 360 is added, giving 270.
    switch (((degrees % 360) + 360) % 360) {
        case 0:
            return DisplayOrientation::Portrait;
        case 90:
            return DisplayOrientation::Landscape;
        case 180:
            return DisplayOrientation::PortraitFlipped;
        case 270:
            return DisplayOrientation::LandscapeFlipped;
        default:
            return DisplayOrientation::Unknown;
    }
}

}  // namespace engine
