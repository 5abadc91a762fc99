#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/SkidMarks.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "tests/core/EngineFixture.h"

namespace {

class SkidMarksTest : public enginetest::EngineFixture {
protected:
    engine::VehicleController* car = nullptr;
    engine::SkidMarks* marks = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        load([&](engine::Scene& s) {
            engine::PhysicsWorld::install(s.engine());
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(600, 1, 2000),
                                                                       glm::vec3(0, -0.5f, 0));
            engine::SceneObject& vehicle = s.createObject("Vehicle");
            vehicle.transform().setLocalPosition({0, 0, 900});
            auto settings = engine::VehicleTunings::byName("hatchback");
            car = &engine::assembleVehicle(vehicle, settings);
            engine::buildVehicleModel(vehicle, "hatchback", glm::vec4(1.0f), settings);
            marks = &vehicle.addComponent<engine::SkidMarks>();
        });
        frames(30);
    }
};

TEST_F(SkidMarksTest, SlidingLaysMarksThatFadeAwayAndRollingLaysNone) {
    car->throttleInput = 1.0f;
    for (int i = 0; i < 240 && car->speedKmh() < 60.0f; ++i) frames(1);
    ASSERT_GT(car->speedKmh(), 50.0f);
    EXPECT_EQ(marks->marksShown(), 0) << "tyres that roll leave no marks";

    car->throttleInput = 0.0f;
    car->handbrakeInput = 1.0f;
    car->steerInput = 0.7f;
    frames(60);
    int laid = marks->marksShown();
    EXPECT_GT(laid, 10) << "a handbrake slide marks the road";
    EXPECT_LE(laid, engine::SkidMarks::kStrips);

    car->handbrakeInput = 0.0f;
    car->steerInput = 0.0f;
    car->brakeInput = 1.0f;
    frames(static_cast<int>((marks->lifeSeconds + 1.0f) * 60.0f));
    EXPECT_EQ(marks->marksShown(), 0) << "old marks fade out";
}

}  // namespace
