#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

/// Bullet's ray test, except that standalone boxes are intersected exactly. Bullet's general convex ray
/// cast loses track on large boxes: against a 400 × 6000 m ground box about four rays in ten came back
/// wrong, and a vehicle standing on such a box dropped its wheels. A ray that starts inside a box does not
/// hit it, as with triangle meshes.
void preciseRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result);

}  // namespace engine
