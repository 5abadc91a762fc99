/*
 * Stands the kit vehicles in a parking bay, once wholly inside and once with the tail sticking
 * out, and checks that only the first completes the level. standIn() builds a scene of ground,
 * event recorder, bay and car, then runs it long enough for the detector to count. The test reads
 * the detector's counter and the recorder's events.
 */
#include <gtest/gtest.h>

#include "Scripts/ParkingDetectionScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleTunings.h"
#include "scenes/gameplay/ParkingCourseBuilder.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

/// The shipped bay and a kit vehicle standing in it, its parking detector already in the bay phase.
class ParkingBay : public LevelPlayFixture {
protected:
    ParkingDetectionScript* parking = nullptr;
    LevelEventRecorder* hub = nullptr;

    /// `outBy`: metres the vehicle's tail sticks out of the bay (negative: that far inside).
    void standIn(const std::string& tuning, float outBy) {
        engine::VehicleSettings settings = engine::VehicleTunings::byName(tuning);
        float tail = 0.0f;
        // Finds the rearmost chassis face, +z being the tail: a box centred at 1.5 with length 2
        // reaches 2.5.
        for (const engine::ChassisBox& b : settings.chassis) tail = std::max(tail, b.center.z + b.size.z * 0.5f);
        load([&](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(100, 1, 100), glm::vec3(0, -0.5f, 0));
            hub = &s.createObject("Hub").addComponent<LevelEventRecorder>();
            ParkingCourseBuilder::bay(s.createObject("Lot"), {});
            engine::SceneObject& car = s.createObject("Car");
            // Puts the tail at half the bay's length plus outBy, whatever the vehicle's size.
            car.transform().setLocalPosition({0, 0, ParkingCourseBuilder::kBayLength * 0.5f - tail + outBy});
            engine::assembleVehicle(car, settings);
            parking = &car.addComponent<ParkingDetectionScript>();
            // Skips the checkpoint phase, so the detector looks at the bay from the start.
            parking->isCheckPointsComplete = true;
        });
        frames(200);
    }
};

TEST_F(ParkingBay, OnlyAVehicleStandingInsideCountsTenAndCompletes) {
    for (const std::string& tuning : engine::VehicleTunings::names()) {
        standIn(tuning, -0.6f);
        EXPECT_GE(parking->counter, ParkingDetectionScript::kParkedCount) << tuning;
        EXPECT_EQ(hub->count("GameCompleteEvent"), 1) << tuning;
        // The gate's state outlives the scene, so it is reset before the next vehicle is stood in.
        LevelEndGate::reset();

        standIn(tuning, 0.8f);
        EXPECT_LT(parking->counter, ParkingDetectionScript::kParkedCount) << tuning;
        EXPECT_EQ(hub->count("GameCompleteEvent"), 0) << tuning;
    }
}

}  // namespace
