/*
 * Narrows Bullet's closest-hit ray callback to solid objects, skips one chosen object and records
 * the child index of the hit.
 */
#include "platform/physics/ClosestRayHit.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/CollisionGroups.h"

namespace engine {

ClosestRayHit::ClosestRayHit(const btVector3& from, const btVector3& to, const btCollisionObject* lookThrough)
    : ClosestRayResultCallback(from, to), lookThrough_(lookThrough) {
    m_collisionFilterGroup = collision::kQuery;
    m_collisionFilterMask = collision::kQueryMask;
    // Selects GJK for convex shapes in place of Bullet's default subsimplex cast.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool ClosestRayHit::needsCollision(btBroadphaseProxy* proxy) const {
    // With a null lookThrough_ nothing is skipped.
    return proxy->m_clientObject != lookThrough_ && ClosestRayResultCallback::needsCollision(proxy);
}

btScalar ClosestRayHit::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // Bullet reports a hit only if it is no farther than the closest so far, so the last write
    // belongs to the nearest.
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
