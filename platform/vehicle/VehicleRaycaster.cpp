#include "platform/vehicle/VehicleRaycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PreciseRayTest.h"

namespace engine {

namespace {

struct ClosestOtherHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestOtherHit(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : ClosestRayResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = collision::kQuery;
        m_collisionFilterMask = collision::kQueryMask;
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &self_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& self_;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    ClosestOtherHit hit(from, to, chassis_);
    preciseRayTest(world_, from, to, hit);
    if (!hit.hasHit()) return nullptr;
    result.m_hitPointInWorld = hit.m_hitPointWorld;
    result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
    result.m_distFraction = hit.m_closestHitFraction;
    return const_cast<btCollisionObject*>(hit.m_collisionObject);
}

}  // namespace engine
