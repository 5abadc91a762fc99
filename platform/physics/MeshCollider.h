#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

/// Static level geometry from triangles (ground, ramps, loops), in its object's local space, offset by
/// `center`. Only static: on a body or as a volume it is left out with a logged error.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> points, std::vector<std::uint32_t> triangleIndices)
        : vertices(std::move(points)), indices(std::move(triangleIndices)) {}

    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    bool isConvex() const override { return false; }
};

}  // namespace engine
