#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class btBvhTriangleMeshShape;
class btCollisionShape;

namespace engine {

/// Triangles and Bullet's tree over them, built once. The tree is most of the cost of making a static mesh
/// collider and nothing in it depends on where the collider stands, so the colliders of the same triangles
/// can share one (see MeshCollider).
class TriangleTree {
public:
    /// Why these triangles make no tree (not a whole number of triangles, an index past the vertices).
    static std::optional<std::string> problem(const std::vector<glm::vec3>& vertices,
                                              const std::vector<std::uint32_t>& indices);
    /// A shape of its own over a copy of the triangles times `scale`; the triangles must make a tree.
    static std::unique_ptr<btCollisionShape> ownedShape(const std::vector<glm::vec3>& vertices,
                                                        const std::vector<std::uint32_t>& indices,
                                                        glm::vec3 scale);

    /// Throws std::invalid_argument with the problem when the triangles make no tree.
    TriangleTree(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices);
    ~TriangleTree();
    TriangleTree(const TriangleTree&) = delete;
    TriangleTree& operator=(const TriangleTree&) = delete;

    bool sameTriangles(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices) const;
    std::size_t triangleCount() const;
    /// The tree as a shape at `scale`, for one collider; it keeps this tree alive.
    static std::unique_ptr<btCollisionShape> instance(std::shared_ptr<const TriangleTree> tree, glm::vec3 scale);

private:
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
