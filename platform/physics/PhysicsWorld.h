#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/FrameHooks.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"

class btActionInterface;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Log;
class RigidBody;
class SceneObject;

/// The rigid-body world of one engine, over Bullet. Add it as a service:
/// `engine.services().add(std::make_unique<PhysicsWorld>())`. The engine calls fixedStep every 1/120 s of
/// game time, after the components' FixedUpdate; each step
/// 1. moves bodies whose objects were placed since the last step,
/// 2. steps Bullet by exactly that time (one substep),
/// 3. writes dynamic bodies back to their objects,
/// 4. reports trigger exits, trigger enters, then collision enters (see Component's physics hooks).
/// Bodies and colliders join while they are live and leave on OnDisable.
class PhysicsWorld : public FrameHooks {
public:
    static constexpr float kDefaultGravity = -9.81f;  ///< m/s² along Y

    PhysicsWorld();
    ~PhysicsWorld() override;
    /// The engine's physics world, added on first use (scene builders call this).
    static PhysicsWorld& install(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 metresPerSecond2);

    void fixedStep(Engine& engine, double seconds) override;

    /// The closest body or static collider along `direction` (need not be unit) within `maxDistance`
    /// metres; trigger volumes are never hit, nor is `lookThrough` (say, the body a camera follows).
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      const RigidBody* lookThrough = nullptr) const;

    /// Grows whenever what a ray cast can meet may have changed (a step, a body or collider joining,
    /// leaving or placed), so that a caller may keep an answer while it stays the same.
    std::uint64_t shapeVersion() const { return shapeVersion_; }

    /// Static colliders and volumes keep the pose they had when enabled; this re-reads it for the ones in
    /// `root`'s subtree after something moved them.
    void refreshStaticPoses(SceneObject& root);

    /// (collider, volume) pairs overlapping after the last step.
    std::size_t overlapCount() const { return tracker_.overlapCount(); }

    // For the vehicle kit: Bullet actions stepped with the world, and ray casts of its own.
    void addAction(btActionInterface& action);
    void removeAction(btActionInterface& action);
    btDiscreteDynamicsWorld& bulletWorld() const;

private:
    friend class Collider;
    friend class RigidBody;
    struct Bullet;
    enum class Placement { Carry, Jump };  // Carry keeps velocities (kinematic: derived from the move)

    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void reattachBody(RigidBody& body);
    void attachBody(RigidBody& body);
    void detachBody(RigidBody& body);
    void moveBodyToObject(RigidBody& body, Placement placement);
    void collectParts(SceneObject& object, RigidBody& body, std::vector<Collider*>& out) const;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void makeStandalone(Collider& collider, bool trigger);
    void releaseStandalone(Collider& collider);

    void placeMovedBodies();
    void writeBackDynamicBodies();
    void deliver(Log& log, const ContactTracker::Changes& changes) const;

    std::unique_ptr<Bullet> bullet_;
    ContactTracker tracker_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::uint64_t nextId_ = 1;
    std::uint64_t shapeVersion_ = 0;
};

}  // namespace engine
