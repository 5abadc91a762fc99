#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent. World values are kept from
/// the last time they were asked for and made again only after this transform or an ancestor changed
/// (a change marks the subtree below), so a frame computes each world matrix at most once and static
/// scenery never. Axes: +Y up, -Z forward, +X right; metres; rotations are quaternions, and Euler
/// angles are given in degrees.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& r);
    void setLocalScale(const glm::vec3& s);
    /// Local rotation from Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
    void setLocalEulerDegrees(const glm::vec3& degrees);

    glm::mat4 localMatrix() const;
    const glm::mat4& worldMatrix() const;

    glm::vec3 position() const { return glm::vec3(worldMatrix()[3]); }
    glm::quat rotation() const;
    /// World scale ignoring shear; exact when no ancestor is rotated relative to a non-uniform scale.
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, -1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

private:
    const Transform* parentTransform() const;
    void markWorldStale();
    void refreshWorld() const;

    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // A stale transform has only stale transforms below it, so marking stops at the first stale one.
    mutable bool worldStale_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Rotation about +Y by `degrees` (positive turns from forward towards the left).
glm::quat yawRotation(float degrees);

}  // namespace engine
