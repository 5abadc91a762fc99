#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace engine {

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markWorldStale();
}

void Transform::setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    markWorldStale();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markWorldStale();
}

void Transform::setLocalEulerDegrees(const glm::vec3& degrees) {
    setLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const Transform* Transform::parentTransform() const {
    const SceneObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::markWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    for (std::size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().markWorldStale();
}

void Transform::refreshWorld() const {
    if (const Transform* parent = parentTransform()) {
        world_ = parent->worldMatrix() * localMatrix();
        worldRotation_ = glm::normalize(parent->rotation() * localRotation_);
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
    }
    worldStale_ = false;
}

const glm::mat4& Transform::worldMatrix() const {
    if (worldStale_) refreshWorld();
    return world_;
}

glm::quat Transform::rotation() const {
    if (worldStale_) refreshWorld();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? parent->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* parent = parentTransform();
    setLocalRotation(parent ? glm::inverse(parent->rotation()) * world : world);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat yawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

}  // namespace engine
