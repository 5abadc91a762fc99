#include "platform/render/ViewFrustum.h"

#include <glm/geometric.hpp>

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
    // A point is inside where -w <= x, y, z <= w in clip space; each bound is a plane in world space.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(axis * 2)] = w + row(axis);
        planes_[static_cast<std::size_t>(axis * 2 + 1)] = w - row(axis);
    }
}

bool ViewFrustum::sees(const Bounds& box) const {
    for (const glm::vec4& plane : planes_) {
        // The box's corner farthest along the plane's normal: if even that is outside, all are.
        glm::vec3 corner(plane.x >= 0.0f ? box.high.x : box.low.x, plane.y >= 0.0f ? box.high.y : box.low.y,
                         plane.z >= 0.0f ? box.high.z : box.low.z);
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
