/*
 * Wraps one Bullet body whose settings can change before or while it is in a physics world.
 * OnEnable hands the component to PhysicsWorld and OnDisable takes it out. Mass, kinematic state
 * and centre of mass are kept in fields, with a reattach if a world is set; velocities, damping
 * and forces go straight to the Bullet body.
 */
#include "platform/physics/RigidBody.h"

#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
void checkMass(float kg) {
    // The negated comparison refuses NaN as well as 0, which Bullet would take for a static body.
    if (!(kg > 0.0f))
        throw std::invalid_argument("a rigid body needs a mass above 0 kg, got " + std::to_string(kg));
}
}  // namespace

RigidBody::RigidBody(float massKg, bool kinematic)
    : mass_(massKg), kinematic_(kinematic), compound_(std::make_unique<btCompoundShape>()) {
    checkMass(massKg);
    // Bullet keeps only a raw pointer to the compound, so the compound must outlive the body.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    identity_.kind = PhysicsIdentity::Kind::Body;
    identity_.component = this;
    body_->setUserPointer(&identity_);
}

RigidBody::~RigidBody() = default;

void RigidBody::setMass(float kg) {
    // Throws before anything is stored, so a refused value leaves the old mass in force.
    checkMass(kg);
    mass_ = kg;
    if (world_) world_->reattachBody(*this);
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // A body turning dynamic starts from rest instead of keeping its kinematic velocity.
    if (!kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (world_) world_->reattachBody(*this);
}

void RigidBody::setCenterOfMass(glm::vec3 local) {
    centerOfMass_ = local;
    if (world_) world_->reattachBody(*this);
}

void RigidBody::setDamping(float linear, float angular) {
    body_->setDamping(linear, angular);
}

// With 0.3, a step of 0.2 m is not swept and one of 0.5 m is; 0 turns sweeping off.
void RigidBody::setContinuousCollision(float sweptSphereRadius) {
    body_->setCcdSweptSphereRadius(sweptSphereRadius);
    // Sweep only when a step moves the body by more than the sphere's radius: slower moves cannot tunnel.
    body_->setCcdMotionThreshold(sweptSphereRadius);
}

void RigidBody::setSleepAllowed(bool allowed) {
    sleepAllowed_ = allowed;
    // Forced, because Bullet's plain setter does not leave DISABLE_DEACTIVATION.
    if (!kinematic_) body_->forceActivationState(allowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

std::optional<RigidBody::LocalBox> RigidBody::localBounds() const {
    if (compound_->getNumChildShapes() == 0) return std::nullopt;
    btVector3 min, max;
    compound_->getAabb(btTransform::getIdentity(), min, max);
    // The compound is laid out about the centre of mass.
    return LocalBox{bullet::toGlm(min) + centerOfMass_, bullet::toGlm(max) + centerOfMass_};
}

glm::vec3 RigidBody::linearVelocity() const {
    return bullet::toGlm(body_->getLinearVelocity());
}

void RigidBody::setLinearVelocity(glm::vec3 metresPerSecond) {
    body_->setLinearVelocity(bullet::toBt(metresPerSecond));
    // Changing a velocity does not wake a sleeping body, so it is woken here.
    body_->activate();
}

glm::vec3 RigidBody::angularVelocity() const {
    return bullet::toGlm(body_->getAngularVelocity());
}

void RigidBody::setAngularVelocity(glm::vec3 radiansPerSecond) {
    body_->setAngularVelocity(bullet::toBt(radiansPerSecond));
    body_->activate();
}

void RigidBody::addForce(glm::vec3 newtons) {
    body_->applyCentralForce(bullet::toBt(newtons));
    body_->activate();
}

void RigidBody::addImpulse(glm::vec3 newtonSeconds) {
    body_->applyCentralImpulse(bullet::toBt(newtonSeconds));
    body_->activate();
}

// The object is placed first, since the world then moves the body to the object's pose. Clearing
// velocities and forces keeps earlier motion from carrying on at the new place.
void RigidBody::teleport(glm::vec3 position, glm::quat rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    if (world_) world_->moveBodyToObject(*this, PhysicsWorld::Placement::Jump);
}

void RigidBody::OnEnable() {
    engine().get<PhysicsWorld>().addBody(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->removeBody(*this);
}

}  // namespace engine
