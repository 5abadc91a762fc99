/*
 * Turns vertex and index lists into Bullet mesh shapes and settles who owns the data those shapes
 * point at. A shape from ownedShape carries its own scaled copy of the triangles. A TriangleTree
 * holds one such shape at scale 1, and instance wraps it in a light scaled view that shares
 * ownership of the tree. The tree is therefore freed only after its last view and last outside
 * holder are gone.
 */
#include "platform/physics/TriangleTree.h"

#include <stdexcept>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

namespace {

/// Bullet's mesh shape only points at its triangles; this keeps a scaled copy alive beside it.
struct TriangleStorage {
    // Flattens the vertices to x, y, z floats and hands Bullet raw pointers into both vectors.
    // Neither vector may be resized afterwards, or those pointers would dangle.
    TriangleStorage(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                    glm::vec3 scale) {
        points.reserve(vertices.size() * 3);
        for (const glm::vec3& v : vertices) {
            glm::vec3 p = v * scale;
            points.insert(points.end(), {p.x, p.y, p.z});
        }
        triangles.assign(indices.begin(), indices.end());
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(triangles.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
        // Strides are in bytes: three 4-byte ints make 12 from one triangle to the next.
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(vertices.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        mesh.m_vertexStride = 3 * sizeof(float);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }

    std::vector<float> points;
    std::vector<int> triangles;
    btTriangleIndexVertexArray array;
};

// The order of the bases matters: TriangleStorage is built first, so the array is filled when
// Bullet's constructor builds its tree from it, and is destroyed last.
class OwnedTriangleMeshShape : public TriangleStorage, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMeshShape(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                           glm::vec3 scale)
        : TriangleStorage(vertices, indices, scale), btBvhTriangleMeshShape(&array, true) {}
};

/// One collider's view of a shared tree: Bullet's scaled mesh shape only points at the tree it scales.
class SharedTreeShape : public btScaledBvhTriangleMeshShape {
public:
    SharedTreeShape(std::shared_ptr<const TriangleTree> tree, btBvhTriangleMeshShape& shape, glm::vec3 scale)
        : btScaledBvhTriangleMeshShape(&shape, btVector3(scale.x, scale.y, scale.z)), tree_(std::move(tree)) {}

private:
    // Held only for its lifetime: the base class has a bare pointer into this tree.
    std::shared_ptr<const TriangleTree> tree_;
};

}  // namespace

std::optional<std::string> TriangleTree::problem(const std::vector<glm::vec3>& vertices,
                                                 const std::vector<std::uint32_t>& indices) {
    // Empty needs its own test, since 0 is a multiple of 3.
    if (indices.empty() || indices.size() % 3 != 0)
        return "a mesh needs a whole number of triangles, got " + std::to_string(indices.size()) + " indices";
    // With 4 vertices the highest valid index is 3; Bullet would read past the points for a larger
    // one.
    for (std::uint32_t index : indices)
        if (index >= vertices.size())
            return "index " + std::to_string(index) + " is past the " + std::to_string(vertices.size()) +
                   " vertices";
    return std::nullopt;
}

std::unique_ptr<btCollisionShape> TriangleTree::ownedShape(const std::vector<glm::vec3>& vertices,
                                                           const std::vector<std::uint32_t>& indices,
                                                           glm::vec3 scale) {
    // Nothing is validated here, so callers run problem() first. The scale is baked into the
    // copied points.
    return std::make_unique<OwnedTriangleMeshShape>(vertices, indices, scale);
}

TriangleTree::TriangleTree(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    if (auto why = problem(vertices, indices)) throw std::invalid_argument(*why);
    // Kept unscaled so that each instance can apply its own scale.
    shape_ = std::make_unique<OwnedTriangleMeshShape>(vertices, indices, glm::vec3(1.0f));
}

TriangleTree::~TriangleTree() = default;

bool TriangleTree::sameTriangles(const std::vector<glm::vec3>& vertices,
                                 const std::vector<std::uint32_t>& indices) const {
    // The cast holds because the constructor is the only place that sets shape_, and it makes this
    // type.
    const auto& kept = static_cast<const OwnedTriangleMeshShape&>(*shape_);
    // Comparing sizes first also keeps the loops below within the kept arrays: 4 vertices must
    // match 12 floats.
    if (kept.points.size() != vertices.size() * 3 || kept.triangles.size() != indices.size()) return false;
    // Exact comparison works because scaling by 1 left the floats unchanged. A NaN coordinate
    // equals nothing, so such meshes never match.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (kept.points[3 * i] != vertices[i].x || kept.points[3 * i + 1] != vertices[i].y ||
            kept.points[3 * i + 2] != vertices[i].z)
            return false;
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (kept.triangles[i] != static_cast<int>(indices[i])) return false;
    return true;
}

std::size_t TriangleTree::triangleCount() const {
    return static_cast<const OwnedTriangleMeshShape&>(*shape_).triangles.size() / 3;
}

std::unique_ptr<btCollisionShape> TriangleTree::instance(std::shared_ptr<const TriangleTree> tree,
                                                         glm::vec3 scale) {
    // Taken before the tree pointer is moved away on the next line.
    btBvhTriangleMeshShape& shape = *tree->shape_;
    return std::make_unique<SharedTreeShape>(std::move(tree), shape, scale);
}

}  // namespace engine
