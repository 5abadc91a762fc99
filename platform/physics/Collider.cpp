/*
 * Enters the physics world when enabled and leaves it when disabled.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;
// Defined here because destroying the unique_ptr members needs the full Bullet types, which the
// header only declares.
Collider::~Collider() = default;

RigidBody* Collider::attachedBody() const {
    // body_ counts only in the Part role; in any other role the answer is null.
    return role_ == Role::Part ? body_ : nullptr;
}

void Collider::OnEnable() {
    engine().get<PhysicsWorld>().addCollider(*this);
}

void Collider::OnDisable() {
    // Without a world there is nothing to leave.
    if (world_) world_->removeCollider(*this);
}

void Collider::reject(const std::string& why) const {
    engine().log().error("physics: " + typeName() + " on '" + object().path() + "' left out: " + why);
}

}  // namespace engine
