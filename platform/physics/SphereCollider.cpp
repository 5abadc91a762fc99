/*
 * Builds a Bullet sphere scaled by the largest absolute axis: radius 0.5 at scale (1, -3, 2) gives
 * 1.5. Zero, negative or NaN results are rejected.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/common.hpp>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::createShape(glm::vec3 scale) const {
    glm::vec3 s = glm::abs(scale);
    float r = radius * std::max({s.x, s.y, s.z});
    if (!(r > 0.0f)) {
        reject("a sphere needs a positive radius");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
