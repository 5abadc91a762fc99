#pragma once

#include <array>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

/// A laid-out UI rectangle: the rectangle in the element's own space (around its pivot) and the mapping
/// from that space to its canvas (design pixels, origin lower-left, y up).
struct UiFrame {
    glm::mat3 toCanvas{1.0f};
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    /// A point of the rectangle given in 0..1 of its size ((0, 0) lower-left), in canvas space.
    glm::vec2 canvasPointAt(glm::vec2 normalized) const;
    /// Corners bottom-left, top-left, top-right, bottom-right, in canvas space.
    std::array<glm::vec2, 4> canvasCorners() const;
    /// A canvas point in 0..1 of the rectangle; none when the rectangle is collapsed (scale 0).
    std::optional<glm::vec2> normalizedAt(glm::vec2 canvasPoint) const;
    /// Edges count as inside.
    bool contains(glm::vec2 canvasPoint) const;
    /// How much a design pixel of this element is stretched on its canvas (1 unless scaled).
    float linearScale() const;
};

}  // namespace engine
