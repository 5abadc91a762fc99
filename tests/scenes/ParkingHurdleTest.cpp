/*
 * Drives a kit car at half throttle into two cones and checks both the physics and the hit count.
 * SetUp builds the scene anew for each test, keeps pointers to the car, its detector, the event
 * recorder and the cones' parent, and lets 30 frames pass. The tests then set the throttle,
 * advance frames and read those same objects.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Scripts/ParkingDetectionScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "scenes/gameplay/ParkingCourseBuilder.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

/// A night parking course of two cones across the lane, and a car of the kit 8 m in front of the first,
/// facing it, its parking detector counting hits as the night mode does.
class ConesAhead : public LevelPlayFixture {
protected:
    engine::VehicleController* car = nullptr;
    ParkingDetectionScript* parking = nullptr;
    LevelEventRecorder* hub = nullptr;
    engine::SceneObject* hurdles = nullptr;

    void SetUp() override {
        LevelPlayFixture::SetUp();
        // The mode is static and not part of the scene, so it is set before the load for scripts
        // to find it when they start.
        Menu_UI_Controllers::modeSelectionState = eModeState::Advanced;
        LevelData level;
        level.kind = LevelKind::Parking;
        level.bay = {{0.0f, -80.0f}, 0.0f};
        // Stored under 1, the same number build() gets below; the tests take child 0 as the nearer
        // cone and child 1 as the farther.
        level.hurdles[1] = {PropSpot{"cone", {{0.0f, -10.0f}, 0.0f}},
                            PropSpot{"cone", {{0.3f, -14.0f}, 0.0f}}};
        load([&](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(200, 1, 200),
                                                                       glm::vec3(0, -0.5f, 0));
            hub = &s.createObject("Hub").addComponent<LevelEventRecorder>();
            engine::SceneObject& node = s.createObject("Night01");
            ParkingCourseBuilder::build(node, level, 1);
            hurdles = node.findChild("Hurdles");
            engine::SceneObject& vehicle = s.createObject("Car");
            vehicle.transform().setLocalPosition({0.0f, 0.0f, -2.0f});
            car = &engine::assembleVehicle(vehicle, engine::VehicleTunings::byName("hatchback"));
            parking = &vehicle.addComponent<ParkingDetectionScript>();
        });
        frames(30);
    }
    // Returns a copy of the current position, so a value taken before the drive still holds the
    // starting place afterwards.
    glm::vec3 coneAt(std::size_t i) const { return hurdles->child(i)->transform().position(); }
};

TEST_F(ConesAhead, ACarAtHalfThrottleKnocksTheConesAsideAndDrivesOn) {
    glm::vec3 first = coneAt(0), second = coneAt(1);
    for (std::size_t i = 0; i < hurdles->childCount(); ++i) {
        EXPECT_FALSE(hurdles->child(i)->getComponent<engine::MeshRenderer>()->isStatic)
            << "a knocked cone is drawn where it lies";
    }
    car->throttleInput = 0.5f;
    frames(6 * 60);
    EXPECT_GT(car->speedKmh(), 20.0f) << "the cones stopped the car";
    // The car starts at z = -2 and drives towards -z; -20 is 6 m beyond the second cone at -14.
    EXPECT_LT(car->transform().position().z, -20.0f) << "the car passed the cones";
    EXPECT_GT(glm::length(coneAt(0) - first), 1.0f) << "the first cone was not knocked aside";
    EXPECT_GT(glm::length(coneAt(1) - second), 1.0f) << "the second cone was not knocked aside";
    EXPECT_LT(coneAt(0).y, 5.0f) << "a knocked cone stays on the ground";
}

TEST_F(ConesAhead, EachConeCountsOneHitHoweverOftenItTouchesTheCar) {
    car->throttleInput = 0.5f;
    frames(6 * 60);
    EXPECT_EQ(parking->hitCounts, 2);
    // A cone pushed along under the bumper touches again and again; reversing onto the first cone again
    // still counts nothing new.
    car->transform().setPosition(coneAt(0) + glm::vec3(0.0f, 0.0f, 3.0f));
    car->throttleInput = 0.0f;
    frames(60);
    car->throttleInput = 0.5f;
    frames(3 * 60);
    // One hit for each of the two cones; counting contacts instead would push this past 2 on the
    // second run.
    EXPECT_EQ(parking->hitCounts, 2);
    EXPECT_EQ(hub->count("GameFailEvent"), 0);
}

}  // namespace
