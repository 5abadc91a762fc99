/*
 * Stores a local position, rotation and scale and derives world values from them on demand. The
 * local setters end in markWorldStale, which flags the subtree, and the next worldMatrix or
 * rotation call rebuilds what it needs through the parents. World setters convert their argument
 * into the parent's space and then go through the local setters, so they flag the subtree too.
 */
#include "platform/core/Transform.h"


#include "platform/core/SceneObject.h"

namespace engine {

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markWorldStale();
}

void Transform::setLocalRotation(const glm::quat& r) {
    // mat3_cast in localMatrix expects a unit quaternion; another length would distort the matrix.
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

namespace {

// Transforms are rotation, scale and a move, so the bottom row of every matrix here is (0, 0, 0, 1): what
// glm's general 4 × 4 product would add for it is exact zeros, and leaving it out keeps the same values
// at a third of the work.
glm::mat4 affineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 m;
    for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    m[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return m;
}

}  // namespace

glm::mat4 Transform::localMatrix() const {
    glm::mat3 turn = glm::mat3_cast(localRotation_);
    glm::mat4 m;
    // Scaling the columns applies scale before rotation: with a yaw of 90 degrees and scale (2, 1,
    // 1), local +X becomes (0, 0, -2).
    for (int c = 0; c < 3; ++c) m[c] = glm::vec4(turn[c] * localScale_[c], 0.0f);
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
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

// Reading the parent refreshes it first, so no transform turns fresh below a stale one. The early
// return in markWorldStale depends on this.
void Transform::refreshWorld() const {
    if (const Transform* parent = parentTransform()) {
        world_ = affineProduct(parent->worldMatrix(), localMatrix());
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
    // Multiplies component by component and ignores rotations: scale 2 under scale 3 gives 6.
    return parent ? parent->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* parent = parentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left: under a yaw
    // of 30 degrees, a wanted 90 is stored as 60.
    setLocalRotation(parent ? glm::inverse(parent->rotation()) * world : world);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    const glm::mat4& m = worldMatrix();
    // Undoes the move first, then rotation and scale together; this needs a non-zero scale on each
    // axis.
    return glm::inverse(glm::mat3(m)) * (world - glm::vec3(m[3]));
}

glm::quat yawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

}  // namespace engine
