#pragma once

#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsIdentity.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;

/// A body the PhysicsWorld simulates. Its shape is a compound of the colliders on its object and on
/// descendants with no nearer body, each at its pose relative to this object when it was enabled.
/// - Dynamic: gravity, forces and contacts move it; its object is written after every step. Placing the
///   object (setting its transform) moves the body there before the next step and keeps its velocities;
///   teleport() also clears them.
/// - Kinematic: forces and gravity do nothing; it moves only when its object is placed.
/// A body enters the world at rest each time it is enabled.
class RigidBody : public Component {
public:
    explicit RigidBody(float massKg = 1.0f, bool kinematic = false);
    ~RigidBody() override;

    float mass() const { return mass_; }
    /// Kilograms, more than 0.
    void setMass(float kg);
    bool isKinematic() const { return kinematic_; }
    /// Turning a kinematic body dynamic starts it at rest.
    void setKinematic(bool kinematic);
    /// In the object's local frame, metres; the object's origin unless set.
    glm::vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(glm::vec3 local);
    /// Fractions of velocity lost per second, 0..1.
    void setDamping(float linear, float angular);
    /// Sweeps a sphere of this radius (metres) along fast moves so thin geometry cannot be skipped; 0: off.
    void setContinuousCollision(float sweptSphereRadius);
    /// Bodies at rest fall asleep unless told otherwise (a vehicle must always respond to its inputs).
    void setSleepAllowed(bool allowed);

    glm::vec3 linearVelocity() const;  ///< m/s, world
    void setLinearVelocity(glm::vec3 metresPerSecond);
    glm::vec3 angularVelocity() const;  ///< rad/s, world
    void setAngularVelocity(glm::vec3 radiansPerSecond);
    /// Newtons in world space at the centre of mass, for the next step only.
    void addForce(glm::vec3 newtons);
    void addImpulse(glm::vec3 newtonSeconds);

    /// Puts the body and its object at a world pose with no velocity.
    void teleport(glm::vec3 position, glm::quat rotation);

    /// A box in the object's frame (its rotation, no scale), metres.
    struct LocalBox {
        glm::vec3 min{0.0f}, max{0.0f};
    };
    /// The box round the body's colliders as they were when it entered the world; none while it holds none.
    std::optional<LocalBox> localBounds() const;

    bool inWorld() const { return world_ != nullptr; }
    /// For the vehicle kit, which drives Bullet's own vehicle on this body. Lives as long as the component.
    btRigidBody& bulletBody() const { return *body_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float mass_;
    bool kinematic_;
    bool sleepAllowed_ = true;
    glm::vec3 centerOfMass_{0.0f};
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    PhysicsIdentity identity_;
    // The object's world pose as last written or seen, to notice when something else places it.
    glm::vec3 placedPosition_{0.0f};
    glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
