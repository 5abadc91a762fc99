#pragma once

#include "platform/physics/Collider.h"

namespace engine {

/// A capsule around `center`: a cylinder with half-sphere ends, lying along one of its object's axes.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    float radius = 0.5f;  ///< metres
    float height = 2.0f;  ///< end to end, metres, at least twice the radius
    Axis axis = Axis::Y;

protected:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
};

}  // namespace engine
