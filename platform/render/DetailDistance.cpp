/*
 * Derives the pixels one radian covers at the view's middle, the factor unseen() uses.
 */
#include "platform/render/DetailDistance.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

// For 60 degrees and 1080 pixels: 540 / tan(30°), about 935. The clamps keep the result positive
// and finite.
DetailDistance::DetailDistance(float fieldOfViewDegrees, int viewportHeight)
    : pixelsPerRadian_(0.5f * static_cast<float>(std::max(viewportHeight, 1)) /
                       std::tan(glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 179.0f)) * 0.5f)) {}

}  // namespace engine
