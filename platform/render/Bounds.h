#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// An axis-aligned box in world space; empty until a point is added.
struct Bounds {
    glm::vec3 low{1e30f};
    glm::vec3 high{-1e30f};

    void add(glm::vec3 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    void add(const Bounds& other) {
        low = glm::min(low, other.low);
        high = glm::max(high, other.high);
    }
    bool empty() const { return low.x > high.x; }
    glm::vec3 centre() const { return (low + high) * 0.5f; }
    glm::vec3 size() const { return high - low; }
    bool overlaps(const Bounds& other) const {
        return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y && other.low.y <= high.y &&
               low.z <= other.high.z && other.low.z <= high.z;
    }
    /// How far `point` is from the box (0 inside it).
    float distanceTo(glm::vec3 point) const { return glm::length(glm::max(glm::max(low - point, point - high), 0.0f)); }
};

}  // namespace engine
