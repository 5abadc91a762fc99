/*
 * Casts rays into one small scene and checks which solid collider stops them, which body owns it
 * and where the hit lies. The expected numbers follow from a tilted ground through the origin and,
 * at x = 6, a car with a cabin on top.
 */
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace {

using engine::SceneObject;

class RaycastFixture : public physicstest::PhysicsFixture {};

TEST_F(RaycastFixture, PhysicsRaycastFindsTheNearestSolidThingAndSkipsVolumes) {
    SceneObject* ground = nullptr;
    SceneObject* cabin = nullptr;
    SceneObject* car = nullptr;
    load([&](engine::Scene& s) {
        ground = &s.createObject("Ground");
        // A 20 m square made of two triangles, tilted 45 degrees about X: it rises towards -Z.
        ground->transform().setLocalEulerDegrees({45, 0, 0});
        // Both triangles wind so that their normals point to +Y before the tilt; 45 degrees about
        // X turns that into (0, 0.707, 0.707).
        ground->addComponent<engine::MeshCollider>(
            std::vector<glm::vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
            std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
        volume(s, "Fog", {0, 4, 0}, {30, 1, 30});
        car = &box(s, "Car", {6, 0, 0}, {2, 1, 4}, 900.0f);
        car->getComponent<engine::RigidBody>()->setKinematic(true);
        cabin = &car->createChild("Cabin");
        cabin->transform().setLocalPosition({0, 1, 0});
        cabin->addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    });

    // The direction has length 2, yet the distance is in metres: 10 from y = 10 down to y = 0,
    // through the fog at y 3.5 to 4.5.
    auto hit = physics.raycast({0, 10, 0}, {0, -2, 0}, 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ground);
    EXPECT_EQ(hit->body, nullptr);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit->normal.z, std::sqrt(0.5f), 1e-3f);

    // The cabin's top is at 1 + 0.5 = 1.5, above the car's own box, which ends at 0.5. The object
    // is the child that was hit, the body its parent's.
    auto onCar = physics.raycast({6, 10, 0}, {0, -1, 0}, 50.0f);
    ASSERT_TRUE(onCar);
    EXPECT_EQ(onCar->object, cabin);
    EXPECT_EQ(onCar->body, car->getComponent<engine::RigidBody>());
    EXPECT_NEAR(onCar->point.y, 1.5f, 1e-3f);

    // Looking through the car, body and cabin alike, the same ray meets the ground beneath it.
    auto underCar = physics.raycast({6, 10, 0}, {0, -1, 0}, 50.0f, car->getComponent<engine::RigidBody>());
    ASSERT_TRUE(underCar);
    EXPECT_EQ(underCar->object, ground);
    EXPECT_NEAR(underCar->distance, 10.0f, 1e-3f);

    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, 1, 0}, 50.0f));
    // This ray ends at y = 5, before it reaches the fog or the ground.
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 5.0f));
}

}  // namespace
