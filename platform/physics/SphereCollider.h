#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A sphere around `center`; a non-uniform object scale uses its largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float r, glm::vec3 offset = glm::vec3(0.0f)) : radius(r) { center = offset; }

    float radius = 0.5f;  ///< metres

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
};

}  // namespace engine
