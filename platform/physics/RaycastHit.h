#pragma once

#include <glm/vec3.hpp>

namespace engine {

class RigidBody;
class SceneObject;

/// The closest solid thing a ray met. The pointers stay valid for the rest of the frame.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit, facing the ray's origin
    float distance = 0.0f;               ///< metres from the origin
    SceneObject* object = nullptr;       ///< the object of the collider that was hit
    RigidBody* body = nullptr;           ///< the body that collider is part of; nullptr for static geometry
};

}  // namespace engine
