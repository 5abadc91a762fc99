#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/ParkingDetectionScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleTunings.h"
#include "scenes/gameplay/ParkingCourseBuilder.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

/// Where a car stands in the shipped bay, from its centre facing the way in: `right` metres off the
/// centre line, `ahead` metres towards the end line, turned `degrees` (positive to the left).
struct Pose {
    const char* what;
    float right;
    float ahead;
    float degrees;
    bool parks;
};

/// The shipped bay and a kit vehicle standing in it, its parking detector already in the bay phase.
class ParkingBay : public LevelPlayFixture {
protected:
    ParkingDetectionScript* parking = nullptr;
    LevelEventRecorder* hub = nullptr;

    void standIn(const engine::VehicleSettings& settings, const Pose& pose) {
        load([&](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(100, 1, 100), glm::vec3(0, -0.5f, 0));
            hub = &s.createObject("Hub").addComponent<LevelEventRecorder>();
            ParkingCourseBuilder::bay(s.createObject("Lot"), {});
            engine::SceneObject& car = s.createObject("Car");
            car.transform().setLocalPosition({pose.right, 0, -pose.ahead});
            car.transform().setLocalRotation(glm::angleAxis(glm::radians(pose.degrees), glm::vec3(0, 1, 0)));
            engine::assembleVehicle(car, settings);
            parking = &car.addComponent<ParkingDetectionScript>();
            parking->isCheckPointsComplete = true;
        });
        frames(200);
    }
};

/// The body's length: the chassis boxes reach as far forwards as backwards from the vehicle's origin.
float lengthOf(const engine::VehicleSettings& settings) {
    float half = 0.0f;
    for (const engine::ChassisBox& b : settings.chassis) half = std::max(half, -b.center.z + b.size.z * 0.5f);
    return half * 2.0f;
}

TEST_F(ParkingBay, OnlyACarStraightWithinThePaintedLinesParks) {
    for (const std::string& tuning : engine::VehicleTunings::names()) {
        engine::VehicleSettings settings = engine::VehicleTunings::byName(tuning);
        // The car's nose this far past the end line: 13 to 17 % of the garage's cars outside the bay.
        float nosePast = (ParkingCourseBuilder::kBayLength - lengthOf(settings)) * 0.5f + 0.6f;
        // Every car of the garage is 1.95 m wide or less: 0.4 m off the centre line of a 3.4 m bay it is
        // still wholly inside the lines, so it parks; a metre off leaves over 10 % of the narrowest outside.
        const Pose poses[] = {
            {"centred", 0.0f, 0.0f, 0.0f, true},
            {"0.4 m off", 0.4f, 0.0f, 0.0f, true},
            {"0.4 m off the other way", -0.4f, 0.0f, 0.0f, true},
            {"1.0 m off", 1.0f, 0.0f, 0.0f, false},
            {"2.3 m off", 2.3f, 0.0f, 0.0f, false},
            {"nose 0.6 m past the end line", 0.0f, nosePast, 0.0f, false},
            {"tail 0.6 m out of the way in", 0.0f, -nosePast, 0.0f, false},
            {"turned 30 degrees", 0.0f, 0.0f, 30.0f, false},
            {"turned 30 degrees the other way", 0.0f, 0.0f, -30.0f, false},
            {"turned 60 degrees", 0.0f, 0.0f, 60.0f, false},
        };
        for (const Pose& pose : poses) {
            standIn(settings, pose);
            EXPECT_EQ(parking->counter >= ParkingDetectionScript::kParkedCount, pose.parks)
                << tuning << ", " << pose.what << ": counter " << parking->counter;
            EXPECT_EQ(hub->count("GameCompleteEvent"), pose.parks ? 1 : 0) << tuning << ", " << pose.what;
            LevelEndGate::reset();
        }
    }
}

}  // namespace
