/*
 * Lets boxes meet in a stepped physics world and checks that a contact arrives as one collision
 * callback naming the other object. Scenes are built inside load, velocities are set on the bodies
 * after it, and frames then runs the steps. The recorders' event lists are compared whole, so a
 * repeated callback fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include "tests/physics/PhysicsTestSupport.h"

namespace {

using engine::SceneObject;
using physicstest::PhysicsRecorder;

class CollisionFixture : public physicstest::PhysicsFixture {};

TEST_F(CollisionFixture, PhysicsCollisionLandingOnAStaticObstacleReportsOneEnter) {
    SceneObject* crate = nullptr;
    SceneObject* floor = nullptr;
    load([&](engine::Scene& s) {
        floor = &box(s, "Floor", {0, -0.5f, 0}, {10, 1, 10});
        floor->addComponent<PhysicsRecorder>();
        crate = &box(s, "Crate", {0, 2, 0}, {1, 1, 1}, 5.0f);
        crate->addComponent<PhysicsRecorder>();
    });
    // The crate's underside starts 1.5 m above the floor's top at y = 0, and 180 frames are 3 s,
    // which leaves time at rest in which a repeated report would show.
    frames(180);  // falls, lands, settles, rests
    EXPECT_EQ(crate->getComponent<PhysicsRecorder>()->events, std::vector<std::string>{"hit:Floor"});
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    // Static geometry owns no body, so nothing is reported to it.
    EXPECT_TRUE(floor->getComponent<PhysicsRecorder>()->events.empty());
}

TEST_F(CollisionFixture, PhysicsCollisionTwoBodiesEachHearOfTheOtherOnce) {
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    physics.setGravity(glm::vec3(0.0f));
    load([&](engine::Scene& s) {
        left = &box(s, "Left", {-3, 0, 0}, {1, 1, 1}, 1.0f);
        left->addComponent<PhysicsRecorder>();
        right = &box(s, "Right", {3, 0, 0}, {1, 1, 1}, 1.0f);
        right->addComponent<PhysicsRecorder>();
    });
    // The facing sides are 5 m apart and close at 8 m/s, so they meet after about 0.63 s of the
    // 1.5 s run.
    left->getComponent<engine::RigidBody>()->setLinearVelocity({4, 0, 0});
    right->getComponent<engine::RigidBody>()->setLinearVelocity({-4, 0, 0});
    frames(90);
    EXPECT_EQ(left->getComponent<PhysicsRecorder>()->events, std::vector<std::string>{"hit:Right"});
    EXPECT_EQ(right->getComponent<PhysicsRecorder>()->events, std::vector<std::string>{"hit:Left"});
}

TEST_F(CollisionFixture, PhysicsCollisionIsReportedToTheBodyOwnerForAChildCollider) {
    SceneObject* car = nullptr;
    load([&](engine::Scene& s) {
        box(s, "Wall", {0, 0, -4}, {10, 4, 1});
        car = &s.createObject("Car");
        car->addComponent<engine::RigidBody>(2.0f);
        car->addComponent<PhysicsRecorder>();
        // The child has neither a body nor a recorder, so the hit shows up only if it is passed on
        // to the car.
        SceneObject& bumper = car->createChild("Bumper");
        bumper.transform().setLocalPosition({0, 0, -1});
        bumper.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    });
    physics.setGravity(glm::vec3(0.0f));
    car->getComponent<engine::RigidBody>()->setLinearVelocity({0, 0, -5});
    // The wall's face is at z = -3.5 and the bumper's front 1.5 m ahead of the car's origin, so
    // the origin stops at -2 after 0.4 s.
    frames(60);
    EXPECT_EQ(car->getComponent<PhysicsRecorder>()->events, std::vector<std::string>{"hit:Wall"});
    // The bumper stopped at the wall's face, a metre ahead of the car's origin.
    EXPECT_NEAR(car->transform().position().z, -2.0f, 0.1f);
}

}  // namespace
