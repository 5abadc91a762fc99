/*
 * Checks how a RigidBody and its object's transform drive each other: the simulation moves dynamic
 * bodies, and setting a transform moves the body. Each scene test builds a few objects in load(),
 * runs frames of 1/60 s and then looks at positions, ray hits or recorded events. Object pointers
 * taken in the load callback are borrowed from the scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/physics/MeshCollider.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace {

using engine::RigidBody;
using engine::SceneObject;

class BodyFixture : public physicstest::PhysicsFixture {};

TEST_F(BodyFixture, PhysicsBodyKinematicIgnoresForcesAndGravityAndMovesOnlyWhenPlaced) {
    SceneObject* lift = nullptr;
    load([&](engine::Scene& s) {
        lift = &box(s, "Lift", {0, 5, 0}, {1, 1, 1}, 50.0f);
        lift->getComponent<RigidBody>()->setKinematic(true);
    });
    for (int i = 0; i < 60; ++i) {
        lift->getComponent<RigidBody>()->addForce({1000, 1000, 0});
        lift->getComponent<RigidBody>()->addImpulse({10, 0, 0});
        frames(1);
    }
    EXPECT_EQ(lift->transform().position(), glm::vec3(0, 5, 0));

    lift->transform().setLocalPosition({3, 2, 0});
    // A frame runs before the raycast so that the new place reaches the physics world.
    frames(1);
    auto hit = physics.raycast({3, 10, 0}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, lift);
    // The box is 1 high and centred at y = 2, so a ray from above meets its top face at 2.5.
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
    EXPECT_EQ(lift->transform().position(), glm::vec3(3, 2, 0));
}

TEST_F(BodyFixture, PhysicsBodyTurnedDynamicFallsFromRest) {
    SceneObject* crate = nullptr;
    load([&](engine::Scene& s) { crate = &box(s, "Crate", {0, 5, 0}, {1, 1, 1}, 1.0f); });
    crate->getComponent<RigidBody>()->setKinematic(true);
    frames(30);
    EXPECT_EQ(crate->transform().position().y, 5.0f);
    crate->getComponent<RigidBody>()->setKinematic(false);
    frames(30);  // half a second: about 1.2 m
    // The fall is 0.5 * 9.81 * 0.5² = 1.23 m, to about y = 3.77. Had gravity built up speed during
    // the 30 kinematic frames, the crate would have dropped about 2.5 m more.
    EXPECT_NEAR(crate->transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
}

TEST_F(BodyFixture, PhysicsBodyNothingMovesAtTimeScaleZero) {
    SceneObject* crate = nullptr;
    SceneObject* zone = nullptr;
    load([&](engine::Scene& s) {
        crate = &box(s, "Crate", {0, 5, 0}, {1, 1, 1}, 1.0f);
        crate->addComponent<physicstest::PhysicsRecorder>();
        zone = &volume(s, "Zone", {0, 3, 0}, {2, 1, 2});
    });
    engine.time().setTimeScale(0.0);
    frames(120);
    EXPECT_EQ(crate->transform().position(), glm::vec3(0, 5, 0));
    engine.time().setTimeScale(1.0);
    // A free fall of one second covers about 4.9 m, which takes the crate from 5 through the zone
    // at height 3 to near 0. The zone reports the entry but does not hold it up.
    frames(60);
    EXPECT_LT(crate->transform().position().y, 1.0f);
    EXPECT_EQ(crate->getComponent<physicstest::PhysicsRecorder>()->count("enter:Zone"), 1);
}

TEST_F(BodyFixture, PhysicsBodyPlacingKeepsVelocityAndTeleportClearsIt) {
    SceneObject* puck = nullptr;
    // Without gravity the puck's velocity is the only thing that moves it.
    physics.setGravity(glm::vec3(0.0f));
    load([&](engine::Scene& s) { puck = &box(s, "Puck", {0, 0, 0}, {1, 1, 1}, 1.0f); });
    RigidBody& body = *puck->getComponent<RigidBody>();
    body.setLinearVelocity({5, 0, 0});
    frames(1);
    // Placing also sets x back to 0, so the 0.083 m covered in the first frame does not count and
    // 30 frames at 5 m/s end at 2.5.
    puck->transform().setLocalPosition({0, 0, 10});
    frames(30);  // half a second at 5 m/s
    EXPECT_NEAR(puck->transform().position().x, 2.5f, 0.05f);
    EXPECT_NEAR(puck->transform().position().z, 10.0f, 1e-4f);

    body.teleport({-7, 1, 0}, engine::yawRotation(90.0f));
    // A velocity that survived the teleport would carry the puck 2.5 m away in these frames.
    frames(30);
    EXPECT_NEAR(glm::length(puck->transform().position() - glm::vec3(-7, 1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(body.linearVelocity(), glm::vec3(0.0f));
}

TEST_F(BodyFixture, PhysicsBodyRejectsANonPositiveMass) {
    EXPECT_THROW(RigidBody(0.0f), std::invalid_argument);
    RigidBody body(1.0f);
    EXPECT_THROW(body.setMass(-2.0f), std::invalid_argument);
    // A refused mass leaves the earlier one in place.
    EXPECT_EQ(body.mass(), 1.0f);
}

TEST_F(BodyFixture, PhysicsBodyBrokenMeshIsLeftOutWithItsReason) {
    load([&](engine::Scene& s) {
        SceneObject& ground = s.createObject("Ground");
        // Three vertices allow the indices 0 to 2, so the 3 points past the end.
        ground.addComponent<engine::MeshCollider>(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                                  std::vector<std::uint32_t>{0, 1, 3});
    });
    EXPECT_TRUE(log.contains("MeshCollider on 'Ground' left out: index 3 is past the 3 vertices"));
    // The ray passes at x = z = 0.2, inside the triangle that the three vertices span, so a miss
    // shows that no collider was made.
    EXPECT_FALSE(physics.raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 5.0f));
}

}  // namespace
