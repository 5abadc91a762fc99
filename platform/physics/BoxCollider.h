#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A box around `center`, aligned with its object's axes.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 fullSize, glm::vec3 offset = glm::vec3(0.0f)) : size(fullSize) {
        center = offset;
    }

    glm::vec3 size{1.0f};  ///< full extent in metres (x width, y height, z length)

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
};

}  // namespace engine
