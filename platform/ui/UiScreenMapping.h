#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Canvas space (design pixels, origin lower-left, y up) against screen pixels (origin top-left, y down)
/// for one screen size, worked out once for a whole walk over a canvas.
struct UiScreenMapping {
    float scale = 1.0f;  ///< screen pixels per design pixel
    float screenHeight = 720.0f;

    glm::vec2 toScreen(glm::vec2 canvasPoint) const {
        return {canvasPoint.x * scale, screenHeight - canvasPoint.y * scale};
    }
    glm::vec2 toCanvas(glm::vec2 screenPoint) const {
        return {screenPoint.x / scale, (screenHeight - screenPoint.y) / scale};
    }
};

}  // namespace engine
