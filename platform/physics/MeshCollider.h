#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class TriangleTree;

/// Static level geometry from triangles (ground, ramps, loops), in its object's local space, offset by
/// `center`. Only static: on a body or as a volume it is left out with a logged error. Made from a tree
/// (see TriangleTree), it shares that tree's triangles and leaves `vertices` and `indices` empty.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> points, std::vector<std::uint32_t> triangleIndices)
        : vertices(std::move(points)), indices(std::move(triangleIndices)) {}
    explicit MeshCollider(std::shared_ptr<const TriangleTree> tree) : tree_(std::move(tree)) {}

    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    bool isConvex() const override { return false; }

private:
    std::shared_ptr<const TriangleTree> tree_;
};

}  // namespace engine
