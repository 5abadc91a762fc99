#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

/// The nearest solid thing along a ray (never a trigger volume), remembering which child of a compound
/// it was, and looking straight through one collision object if asked: a camera's target or a vehicle's
/// own chassis is then never even tested, which is far cheaper than casting again past it.
struct ClosestRayHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestRayHit(const btVector3& from, const btVector3& to, const btCollisionObject* lookThrough);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    int child = -1;

private:
    const btCollisionObject* lookThrough_;
};

}  // namespace engine
