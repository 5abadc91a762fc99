#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsIdentity.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

/// A shape for physics; what it does depends on where it sits:
/// - on an object with a RigidBody, or below one (with no nearer body), it is part of that body;
/// - with no body above it, it is static level geometry;
/// - with `isTrigger` set it is a trigger volume wherever it sits: it never blocks anything, it reports each
///   moving body's collider that starts or stops overlapping it, and it ignores static geometry.
/// Static colliders and volumes stay at the pose their object had when they were enabled (see
/// PhysicsWorld::refreshStaticPoses). The fields are read when the collider is enabled; change them while
/// it is disabled.
class Collider : public Component {
public:
    ~Collider() override;

    glm::vec3 center{0.0f};  ///< offset of the shape in its object's local space, metres
    bool isTrigger = false;

    /// The body this collider is part of right now; nullptr when static, a volume or not in the world.
    RigidBody* attachedBody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

    /// The Bullet shape for these dimensions times `scale` (the object's world scale), or nullptr after
    /// logging why the dimensions are unusable.
    virtual std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const = 0;
    /// Only convex shapes can be volumes or parts of a body.
    virtual bool isConvex() const { return true; }
    void reject(const std::string& why) const;

private:
    friend class PhysicsWorld;
    enum class Role { Off, Static, Trigger, Part, Waiting };

    Role role_ = Role::Off;
    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    PhysicsIdentity identity_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_;  // Static and Trigger
};

}  // namespace engine
