/*
 * Keeps a Bullet world in step with the scene's objects. Bodies and colliders register here, and
 * each collider becomes either a child of the compound shape of the nearest body above it or a
 * collision object of its own. Object poses go into Bullet before a step and come back after it,
 * with the last agreed pose kept on the body to tell outside moves from its own. Changes to a
 * body's parts take it out of Bullet, rebuild its compound and put it back. Callbacks go out last,
 * when no loop over the registered bodies or colliders is running, so they may add or remove
 * either.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ClosestRayHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsCallbacks.h"
#include "platform/physics/PreciseRayTest.h"
#include "platform/physics/RigidBody.h"

namespace engine {

// Member order matters: the dispatcher is built from the configuration and the world from all four
// others, and destruction in reverse order takes the world down before the parts it refers to.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

namespace {

// Walks up from the collider's own object, so the nearest body wins over one higher up. The body
// found need not have joined a world yet; callers check that themselves.
RigidBody* ownerBodyOf(const Collider& collider) {
    for (SceneObject* at = &collider.object(); at; at = at->parent())
        if (auto* body = at->getComponent<RigidBody>()) return body;
    return nullptr;
}

// The centre goes through the full transform, scale included, while the pose itself carries only
// rotation and position. The scale of the shape was already applied when addCollider created it.
btTransform colliderPose(const Collider& collider) {
    const Transform& t = collider.object().transform();
    return bullet::toBt(t.transformPoint(collider.center), t.rotation());
}

// Bodies without colliders still fall and spin like a small ball.
btVector3 fallbackInertia(float mass) {
    // A solid ball has inertia 2/5·m·r², here with r = 0.5, so r² = 0.25; a mass of 10 gives 1
    // about each axis.
    float i = 0.4f * mass * 0.25f;
    return {i, i, i};
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity(btVector3(0, kDefaultGravity, 0));
    // Static geometry and volumes never move by themselves; their boxes are refreshed when placed.
    bullet_->world.setForceUpdateAllAabbs(false);
    // Penetration is resolved by moving bodies apart, never by giving them speed: a car that lands hard
    // must not be tossed back up by the correction.
    bullet_->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (scenes are torn down first); any still here let go.
    for (RigidBody* body : bodies_) {
        bullet_->world.removeRigidBody(body->body_.get());
        body->world_ = nullptr;
    }
    for (Collider* collider : colliders_) {
        if (collider->standalone_) bullet_->world.removeCollisionObject(collider->standalone_.get());
        collider->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    if (auto* existing = engine.find<PhysicsWorld>()) return *existing;
    return engine.services().add(std::make_unique<PhysicsWorld>());
}

glm::vec3 PhysicsWorld::gravity() const {
    return bullet::toGlm(bullet_->world.getGravity());
}

void PhysicsWorld::setGravity(glm::vec3 metresPerSecond2) {
    bullet_->world.setGravity(bullet::toBt(metresPerSecond2));
    for (RigidBody* body : bodies_) body->body_->activate();
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() const {
    return bullet_->world;
}
void PhysicsWorld::addAction(btActionInterface& action) {
    bullet_->world.addAction(&action);
}
void PhysicsWorld::removeAction(btActionInterface& action) {
    bullet_->world.removeAction(&action);
}

// --- Stepping

void PhysicsWorld::fixedStep(Engine& engine, double seconds) {
    placeMovedBodies();
    // With 0 as the substep limit Bullet advances once by the whole time given, instead of saving
    // up time for fixed substeps of its own.
    bullet_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
    ++shapeVersion_;
    // Objects get their new poses before any callback runs, so a callback sees the scene as it is
    // after the step.
    writeBackDynamicBodies();
    ContactTracker::Changes changes;
    tracker_.update(bullet_->dispatcher, changes);
    deliver(engine.log(), changes);
}

void PhysicsWorld::placeMovedBodies() {
    for (RigidBody* body : bodies_) {
        const Transform& t = body->transform();
        // An exact comparison is enough, because the placed pose was itself read from the
        // transform. Any difference therefore means that something moved the object since.
        if (t.position() != body->placedPosition_ || t.rotation() != body->placedRotation_)
            moveBodyToObject(*body, Placement::Carry);
    }
}

void PhysicsWorld::writeBackDynamicBodies() {
    for (RigidBody* body : bodies_) {
        const btRigidBody& rb = *body->body_;
        // Kinematic bodies take their pose from the object, never the other way round, and a
        // sleeping body has not moved.
        if (body->kinematic_ || !rb.isActive()) continue;
        // Bullet's origin sits at the centre of mass, so the rotated offset is taken off to get
        // the object's position. With an offset of (0, -0.5, 0), no rotation and a Bullet origin
        // at y = 2, the object lands at y = 2.5. This undoes the sum in moveBodyToObject.
        glm::quat rotation = bullet::toGlm(rb.getWorldTransform().getRotation());
        glm::vec3 position =
            bullet::toGlm(rb.getWorldTransform().getOrigin()) - rotation * body->centerOfMass_;
        Transform& t = body->transform();
        t.setPosition(position);
        t.setRotation(rotation);
        // Read back from the transform rather than copied from the values just set: if rounding
        // made them differ, placeMovedBodies would take that for an outside move at the next step.
        body->placedPosition_ = t.position();
        body->placedRotation_ = t.rotation();
    }
}

void PhysicsWorld::deliver(Log& log, const ContactTracker::Changes& changes) const {
    // A callback may end a pair that is still waiting to be reported (by deactivating its volume, say):
    // such a pair is then skipped, so no enter ever goes without its exit.
    for (const auto& pair : changes.exited) {
        // Exits are sent without asking the tracker, since a pair that has ended is no longer in
        // its list.
        sendPhysicsCallback(log, pair.bodyObject, pair.volumeObject, "OnTriggerExit",
                            &Component::OnTriggerExit);
        sendPhysicsCallback(log, pair.volumeObject, pair.bodyObject, "OnTriggerExit",
                            &Component::OnTriggerExit);
    }
    for (const auto& pair : changes.entered) {
        if (tracker_.overlapping(pair))
            sendPhysicsCallback(log, pair.bodyObject, pair.volumeObject, "OnTriggerEnter",
                                &Component::OnTriggerEnter);
        // Asked a second time because the callback just sent may itself have ended the pair.
        if (tracker_.overlapping(pair))
            sendPhysicsCallback(log, pair.volumeObject, pair.bodyObject, "OnTriggerEnter",
                                &Component::OnTriggerEnter);
    }
    for (const auto& touch : changes.touched) {
        // Only the sides that are bodies are told; the object of a static collider gets no
        // collision callback.
        if (touch.firstIsBody && tracker_.touching(touch))
            sendPhysicsCallback(log, touch.firstObject, touch.secondObject, "OnCollisionEnter",
                                &Component::OnCollisionEnter);
        if (touch.secondIsBody && tracker_.touching(touch))
            sendPhysicsCallback(log, touch.secondObject, touch.firstObject, "OnCollisionEnter",
                                &Component::OnCollisionEnter);
    }
}

// --- Queries

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                const RigidBody* lookThrough) const {
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too, along with a zero direction
    // and a zero or negative range.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    glm::vec3 unit = direction / length;
    btVector3 from = bullet::toBt(origin), to = bullet::toBt(origin + unit * maxDistance);
    ClosestRayHit hit(from, to, lookThrough ? lookThrough->body_.get() : nullptr);
    preciseRayTest(bullet_->world, from, to, hit);
    if (!hit.hasHit()) return std::nullopt;

    // Every object this class adds to Bullet must carry a PhysicsIdentity as its user pointer,
    // since it is read here without a check.
    const auto& identity = *static_cast<const PhysicsIdentity*>(hit.m_collisionObject->getUserPointer());
    RaycastHit result;
    result.point = bullet::toGlm(hit.m_hitPointWorld);
    result.normal = glm::normalize(bullet::toGlm(hit.m_hitNormalWorld));
    // The ray is exactly maxDistance long, so the fraction scales straight to metres: 0.25 of a 40
    // m ray is 10 m.
    result.distance = hit.m_closestHitFraction * maxDistance;
    result.object = identity.object;
    if (identity.kind == PhysicsIdentity::Kind::Body) {
        result.body = static_cast<RigidBody*>(identity.component);
        // The child index of the compound picks the collider that was hit, so the result names its
        // object, which may sit below the body's. Without a usable index the body's own object
        // stands.
        if (hit.child >= 0 && static_cast<std::size_t>(hit.child) < identity.parts.size())
            result.object = identity.parts[static_cast<std::size_t>(hit.child)]->object;
    }
    return result;
}

void PhysicsWorld::refreshStaticPoses(SceneObject& root) {
    ++shapeVersion_;
    for (Collider* collider : root.getComponentsInChildren<Collider>()) {
        // Colliders that are part of a body have no object of their own and follow the body, so
        // they are passed over. For the rest only the pose is read again; the shape keeps the
        // scale it was created with.
        if (collider->world_ != this || !collider->standalone_) continue;
        collider->standalone_->setWorldTransform(colliderPose(*collider));
        // Must follow the new pose, from which the box is computed. Bullet does not refresh the
        // boxes of sleeping objects by itself here, so without this the broadphase would go on
        // looking in the old place.
        bullet_->world.updateSingleAabb(collider->standalone_.get());
    }
}

// --- Bodies

void PhysicsWorld::addBody(RigidBody& body) {
    body.world_ = this;
    // Each joining takes a fresh id, so a body that leaves and comes back is never mistaken for
    // its earlier self in the tracker's pairs.
    body.identity_.id = nextId_++;
    body.identity_.object = &body.object();
    btRigidBody& rb = *body.body_;
    // A body that joins again starts at rest. Only joining does this: reattachBody leaves the
    // velocities alone, so gaining or losing a collider does not stop a moving body.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    bodies_.push_back(&body);
    attachBody(body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    tracker_.forget(body.identity_.id);
    // Overlaps are keyed by the collider, not only by the body, so the parts are forgotten as
    // well. This has to come before the list of parts is cleared below.
    for (const PhysicsIdentity* part : body.identity_.parts) tracker_.forget(part->id);
    detachBody(body);
    for (Collider* collider : colliders_)
        if (collider->body_ == &body) {
            // The colliders stay registered but collide with nothing until attachBody gathers them
            // for a body again.
            collider->role_ = Collider::Role::Waiting;
            collider->body_ = nullptr;
        }
    body.identity_.parts.clear();
    std::erase(bodies_, &body);
    body.world_ = nullptr;
}

void PhysicsWorld::reattachBody(RigidBody& body) {
    detachBody(body);
    attachBody(body);
}

// Leaves the tracker untouched: after a reattach the next step finds the same pairs again, and
// they are not reported as new.
void PhysicsWorld::detachBody(RigidBody& body) {
    ++shapeVersion_;
    bullet_->world.removeRigidBody(body.body_.get());
}

void PhysicsWorld::collectParts(SceneObject& object, RigidBody& body, std::vector<Collider*>& out) const {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* collider = dynamic_cast<Collider*>(&object.component(i));
        // Static colliders are accepted on purpose: one that was enabled before its body joined is
        // taken over here, and attachBody then releases its separate object. Role Off keeps out a
        // collider that is just being removed.
        if (collider && collider->world_ == this && collider->isConvex() &&
            collider->role_ != Collider::Role::Off && collider->role_ != Collider::Role::Trigger)
            out.push_back(collider);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = *object.child(i);
        // A child with a body of its own keeps its whole subtree, which matches the nearest-body
        // rule of ownerBodyOf.
        if (!child.getComponent<RigidBody>()) collectParts(child, body, out);
    }
}

// Expects the body to be outside the Bullet world, either new or just detached, because shape,
// mass and flags are all replaced before it is added.
void PhysicsWorld::attachBody(RigidBody& body) {
    ++shapeVersion_;
    std::vector<Collider*> parts;
    collectParts(body.object(), body, parts);

    btCompoundShape& compound = *body.compound_;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    body.identity_.parts.clear();
    const Transform& bodyPose = body.transform();
    glm::quat toBody = glm::inverse(bodyPose.rotation());
    glm::vec3 origin = bodyPose.position();
    for (Collider* part : parts) {
        if (part->standalone_) releaseStandalone(*part);
        const Transform& t = part->object().transform();
        // Child poses are relative to the centre of mass. For an unrotated body at (10, 0, 0) with
        // its centre of mass at (0, -0.5, 0), a collider centred at (10, 1, 0) in the world goes
        // to (0, 1.5, 0).
        glm::vec3 position = toBody * (t.transformPoint(part->center) - origin) - body.centerOfMass_;
        compound.addChildShape(bullet::toBt(position, toBody * t.rotation()), part->shape_.get());
        part->role_ = Collider::Role::Part;
        part->body_ = &body;
        part->identity_.kind = PhysicsIdentity::Kind::Part;
        // Appended in step with the compound's children, so a child index from Bullet is also an
        // index into this list; raycast relies on that.
        body.identity_.parts.push_back(&part->identity_);
    }
    // Adding a child only grows the bounds, so they would still cover children removed above. It
    // must also come before the inertia, which Bullet estimates from these bounds.
    compound.recalculateLocalAabb();

    btRigidBody& rb = *body.body_;
    rb.setCollisionShape(&compound);
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic_) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // Never sleeps, because Bullet derives a kinematic body's velocity only while it is awake.
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia = fallbackInertia(body.mass_);
        if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(body.mass_, inertia);
        // Set before the mass: a mass of 0 gave a formerly kinematic body the static flag, which
        // is still in `flags`, and the non-zero mass below clears it. In the other order the flag
        // would come back.
        rb.setCollisionFlags(flags);
        rb.setMassProps(body.mass_, inertia);
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, and a body that
        // was kinematic could then never sleep.
        rb.forceActivationState(body.sleepAllowed_ ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    }
    rb.updateInertiaTensor();
    moveBodyToObject(body, Placement::Jump);
    // Joins last, since Bullet looks at the flags on joining to decide whether the body gets
    // gravity.
    if (body.kinematic_)
        bullet_->world.addRigidBody(&rb, collision::kKinematic, collision::kKinematicMask);
    else
        bullet_->world.addRigidBody(&rb, collision::kDynamic, collision::kDynamicMask);
}

void PhysicsWorld::moveBodyToObject(RigidBody& body, Placement placement) {
    ++shapeVersion_;
    const Transform& t = body.transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    btTransform pose = bullet::toBt(position + rotation * body.centerOfMass_, rotation);
    btRigidBody& rb = *body.body_;
    rb.setWorldTransform(pose);
    // A kinematic body carried to a new pose keeps its old interpolation pose, from which Bullet derives
    // the velocity it pushes dynamic bodies with.
    if (placement == Placement::Jump || !body.kinematic_) rb.setInterpolationWorldTransform(pose);
    // A sleeping body would hang where it was placed, neither simulated nor written back.
    if (!body.kinematic_) rb.activate(true);
    body.placedPosition_ = position;
    body.placedRotation_ = rotation;
}

// --- Colliders

void PhysicsWorld::addCollider(Collider& collider) {
    // A volume never looks for a body: even below one it stays an object of its own.
    RigidBody* owner = collider.isTrigger ? nullptr : ownerBodyOf(collider);
    if (!collider.isConvex() && (collider.isTrigger || owner)) {
        collider.reject(collider.isTrigger ? "a trigger volume must be convex" : "a mesh can only be static");
        return;
    }
    collider.shape_ = collider.createShape(collider.transform().lossyScale());
    // Nothing is registered before this point, so a collider without a shape leaves no trace in
    // the world.
    if (!collider.shape_) return;

    collider.world_ = this;
    collider.identity_.id = nextId_++;
    collider.identity_.object = &collider.object();
    collider.identity_.component = &collider;
    colliders_.push_back(&collider);
    if (collider.isTrigger || !owner) {
        makeStandalone(collider, collider.isTrigger);
        return;
    }
    collider.role_ = Collider::Role::Waiting;
    // A live owner is rebuilt at once to take the collider in. Otherwise it waits, and the owner
    // collects it when it joins.
    if (owner->world_ == this) reattachBody(*owner);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    tracker_.forget(collider.identity_.id);
    RigidBody* body = collider.body_;
    bool wasPart = collider.role_ == Collider::Role::Part;
    if (collider.standalone_) releaseStandalone(collider);
    // Has to be set before the reattach below: the collider still counts as belonging to this
    // world, and collectParts would otherwise pick it up again.
    collider.role_ = Collider::Role::Off;
    collider.body_ = nullptr;
    if (wasPart && body && body->world_ == this) {
        std::erase(body->identity_.parts, &collider.identity_);
        reattachBody(*body);
    }
    // Freed only after the reattach, because until then the body's compound holds a raw pointer to
    // this shape.
    collider.shape_.reset();
    collider.world_ = nullptr;
    std::erase(colliders_, &collider);
}

void PhysicsWorld::makeStandalone(Collider& collider, bool trigger) {
    ++shapeVersion_;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setWorldTransform(colliderPose(collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still computes contacts for a volume, which the tracker needs, but does not push
    // anything apart.
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Asleep, they are only tested against moving bodies that are awake.
    object->setActivationState(ISLAND_SLEEPING);
    object->setUserPointer(&collider.identity_);
    collider.identity_.kind = trigger ? PhysicsIdentity::Kind::Trigger : PhysicsIdentity::Kind::Static;
    collider.role_ = trigger ? Collider::Role::Trigger : Collider::Role::Static;
    if (trigger)
        bullet_->world.addCollisionObject(object.get(), collision::kTrigger, collision::kTriggerMask);
    else
        bullet_->world.addCollisionObject(object.get(), collision::kStatic, collision::kStaticMask);
    // The collider owns the object, while the Bullet world keeps only a pointer to it; moving the
    // unique_ptr does not change that address.
    collider.standalone_ = std::move(object);
}

// Needs an existing standalone object, which both callers check. Its pairs are dropped without an
// exit, and the object leaves the world before it is destroyed.
void PhysicsWorld::releaseStandalone(Collider& collider) {
    ++shapeVersion_;
    tracker_.forget(collider.identity_.id);
    bullet_->world.removeCollisionObject(collider.standalone_.get());
    collider.standalone_.reset();
}

}  // namespace engine
