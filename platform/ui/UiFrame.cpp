/*
 * Converts points between a rectangle's 0..1 fractions and its canvas, by way of the rectangle's
 * own space. Going out, min and size turn a fraction into a local point that toCanvas then maps;
 * normalizedAt undoes both steps, and contains judges by its result.
 */
#include "platform/ui/UiFrame.h"

#include <cmath>

#include <glm/matrix.hpp>

namespace engine {

namespace {
// Containment is tested after a matrix inversion; a point on an edge must not fall out by rounding.
constexpr float kEdgeTolerance = 1e-3f;
// Compared with an area factor, so a uniform scale below about 1e-6 counts as collapsed.
constexpr float kCollapsedDeterminant = 1e-12f;

float determinant2(const glm::mat3& m) {
    return m[0][0] * m[1][1] - m[1][0] * m[0][1];
}
}  // namespace

glm::vec2 UiFrame::canvasPointAt(glm::vec2 normalized) const {
    glm::vec2 local = min + size * normalized;
    return glm::vec2(toCanvas * glm::vec3(local, 1.0f));
}

std::array<glm::vec2, 4> UiFrame::canvasCorners() const {
    return {canvasPointAt({0.0f, 0.0f}), canvasPointAt({0.0f, 1.0f}), canvasPointAt({1.0f, 1.0f}),
            canvasPointAt({1.0f, 0.0f})};
}

std::optional<glm::vec2> UiFrame::normalizedAt(glm::vec2 canvasPoint) const {
    if (std::abs(determinant2(toCanvas)) < kCollapsedDeterminant) return std::nullopt;
    if (size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
    glm::vec2 local(glm::inverse(toCanvas) * glm::vec3(canvasPoint, 1.0f));
    return (local - min) / size;
}

bool UiFrame::contains(glm::vec2 canvasPoint) const {
    std::optional<glm::vec2> at = normalizedAt(canvasPoint);
    if (!at) return false;
    // The slack is 0.001 local units at any size: for a width of 200, 0.000005 in fractions.
    // normalizedAt has already ruled out a zero size here.
    glm::vec2 tolerance = kEdgeTolerance / size;
    return at->x >= -tolerance.x && at->x <= 1.0f + tolerance.x && at->y >= -tolerance.y &&
           at->y <= 1.0f + tolerance.y;
}

float UiFrame::linearScale() const {
    // The geometric mean of the two axis scales when there is no skew: (4, 1) gives 2.
    return std::sqrt(std::abs(determinant2(toCanvas)));
}

}  // namespace engine
