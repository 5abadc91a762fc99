/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height, or rejects
 * dimensions that cannot form one.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/common.hpp>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(glm::vec3 scale) const {
    glm::vec3 s = glm::abs(scale);
    int along = static_cast<int>(axis);
    float lengthScale = s[along];
    // The other two axes, wrapping round: for Y (1) they are 2 and 0. The cross-section must stay
    // round, so the larger scale wins.
    float widthScale = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    float r = radius * widthScale;
    float length = height * lengthScale;
    if (!(r > 0.0f) || !(length >= 2.0f * r)) {
        reject("a capsule needs a positive radius and a height of at least twice the radius");
        return nullptr;
    }
    // Bullet's height leaves out the round ends: radius 0.5 and height 2 give 1.
    float straight = length - 2.0f * r;
    switch (axis) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case Axis::Y:
            return std::make_unique<btCapsuleShape>(r, straight);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
    }
    return nullptr;
}

}  // namespace engine
