/*
 * Hands Bullet a static triangle shape at the given scale, sharing a prepared tree if there is
 * one, otherwise checking its own triangles first.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/TriangleTree.h"

namespace engine {

std::unique_ptr<btCollisionShape> MeshCollider::createShape(glm::vec3 scale) const {
    if (tree_) return TriangleTree::instance(tree_, scale);
    if (auto why = TriangleTree::problem(vertices, indices)) {
        reject(*why);
        return nullptr;
    }
    return TriangleTree::ownedShape(vertices, indices, scale);
}

}  // namespace engine
