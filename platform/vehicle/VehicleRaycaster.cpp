/*
 * Answers a Bullet vehicle's wheel rays from the collision world, reporting the closest hit's
 * point, unit normal and fraction of the way along the ray.
 */
#include "platform/vehicle/VehicleRaycaster.h"

#include "platform/physics/ClosestRayHit.h"
#include "platform/physics/PreciseRayTest.h"

namespace engine {

// On a miss it returns null and leaves `result` untouched, so callers must check the pointer
// first.
void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    ClosestRayHit hit(from, to, &chassis_);
    preciseRayTest(world_, from, to, hit);
    if (!hit.hasHit()) return nullptr;
    result.m_hitPointInWorld = hit.m_hitPointWorld;
    result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
    result.m_distFraction = hit.m_closestHitFraction;
    return const_cast<btCollisionObject*>(hit.m_collisionObject);
}

}  // namespace engine
