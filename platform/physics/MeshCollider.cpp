#include "platform/physics/MeshCollider.h"

#include <string>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

namespace {

/// Bullet's mesh shape only points at its triangles; this keeps a scaled copy alive beside it.
struct TriangleStorage {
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

class OwnedTriangleMeshShape : private TriangleStorage, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMeshShape(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                           glm::vec3 scale)
        : TriangleStorage(vertices, indices, scale), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::createShape(glm::vec3 scale) const {
    if (indices.empty() || indices.size() % 3 != 0) {
        reject("a mesh needs a whole number of triangles, got " + std::to_string(indices.size()) +
               " indices");
        return nullptr;
    }
    for (std::uint32_t index : indices)
        if (index >= vertices.size()) {
            reject("index " + std::to_string(index) + " is past the " + std::to_string(vertices.size()) +
                   " vertices");
            return nullptr;
        }
    return std::make_unique<OwnedTriangleMeshShape>(vertices, indices, scale);
}

}  // namespace engine
