#include "platform/input/DisplayOrientation.h"

namespace engine {

glm::vec3 toScreenAxes(glm::vec3 a, DisplayOrientation orientation) {
    switch (orientation) {
        case DisplayOrientation::Landscape:
            // The device's right-hand edge is the top: the picture's right runs along the device's -y.
            return {-a.y, a.x, a.z};
        case DisplayOrientation::LandscapeFlipped:
            return {a.y, -a.x, a.z};
        case DisplayOrientation::PortraitFlipped:
            return {-a.x, -a.y, a.z};
        case DisplayOrientation::Portrait:
        case DisplayOrientation::Unknown:
            break;
    }
    return a;
}

}  // namespace engine
