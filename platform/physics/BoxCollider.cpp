/*
 * Builds a Bullet box from the size and the object's scale.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <glm/common.hpp>

#include "platform/physics/BulletConvert.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::createShape(glm::vec3 scale) const {
    // btBoxShape takes half extents, and abs admits mirrored scales: size 2 at scale -3 gives 3.
    glm::vec3 half = glm::abs(size * scale) * 0.5f;
    // Written as a negation so that NaN is rejected too.
    if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) {
        reject("a box needs a positive size");
        return nullptr;
    }
    return std::make_unique<btBoxShape>(bullet::toBt(half));
}

}  // namespace engine
