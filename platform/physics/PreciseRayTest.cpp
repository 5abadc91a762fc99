/*
 * Casts a ray through Bullet's broadphase and tests objects whose shape is a plain box with its
 * own slab arithmetic, leaving other shapes to Bullet's ray test. Both paths report into the
 * caller's result callback, whose closest fraction so far decides whether a box hit still counts.
 * The two ends of the ray must differ, since its direction is normalized.
 */
#include "platform/physics/PreciseRayTest.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

namespace {

/// Slab test in the box's own space; the entering fraction of from→to and the face normal, if any.
bool intersectBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    btTransform toLocal = pose.inverse();
    btVector3 a = toLocal(from), b = toLocal(to), d = b - a;
    btVector3 half = box.getHalfExtentsWithMargin();
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // axes. From x = -5 to 5 through the middle of a box of half size 1, x gives 0.4 to 0.6, so
    // the fraction is 0.4 and the normal is (-1, 0, 0).
    btScalar enter = 0.0f, leave = 1.0f;
    int face = -1;
    btScalar faceSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (btFabs(d[axis]) < SIMD_EPSILON) {
            // Parallel to this pair of faces: the ray either misses altogether or the axis sets no
            // limit, and dividing by d would fail.
            if (a[axis] < -half[axis] || a[axis] > half[axis]) return false;
            continue;
        }
        btScalar t0 = (-half[axis] - a[axis]) / d[axis];
        btScalar t1 = (half[axis] - a[axis]) / d[axis];
        btScalar sign = -1.0f;  // entering through the face on the negative side
        // Running towards negative values, the ray meets the positive face first.
        if (t0 > t1) {
            btSwap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            face = axis;
            faceSign = sign;
        }
        leave = btMin(leave, t1);
        if (enter > leave) return false;
    }
    if (face < 0) return false;  // starts inside
    btVector3 local(0, 0, 0);
    local[face] = faceSign;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

struct PreciseRayCallback : btBroadphaseRayCallback {
    PreciseRayCallback(const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& result)
        : from_(from), to_(to), result_(result) {
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge value instead of a division by zero.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction has unit length, so this is the length of the ray.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be closer than a hit at the very start.
        if (result_.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        // Looks at the object's outer shape only, so a box inside a compound still goes to
        // Bullet's test.
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, object->getWorldTransform(),
                                            result_);
            return true;
        }
        btScalar fraction = 1.0f;
        btVector3 normal;
        if (intersectBox(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), from_, to_,
                         fraction, normal) &&
            fraction < result_.m_closestHitFraction) {
            btCollisionWorld::LocalShapeInfo info{-1, -1};
            btCollisionWorld::LocalRayResult hit(object, &info, normal, fraction);
            // The flag says that the normal is already in world space, as intersectBox has rotated
            // it.
            result_.addSingleResult(hit, true);
        }
        return true;
    }

    btVector3 from_, to_;
    btTransform fromPose_, toPose_;
    btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

void preciseRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result) {
    PreciseRayCallback callback(from, to, result);
    world.getBroadphase()->rayTest(from, to, callback);
}

}  // namespace engine
