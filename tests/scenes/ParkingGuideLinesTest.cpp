/*
 * Drives a level with the controls overridden and watches the parking guide lines: when they show,
 * which way they bend and how high they lie. The tests store the level number before play(), let
 * frames pass, and read the vehicle's real speed and steering before judging the lines, so a car
 * that did not respond is not mistaken for faulty lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Scripts/ParkingGuideLines.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/scenes/GameplayFixture.h"

namespace {

using gameplaytest::GameplayFixture;

class ParkingGuideLinesInPlay : public GameplayFixture {
protected:
    // Gives null when the level has no such object, which is what the stunt route test expects.
    ParkingGuideLines* lines() {
        engine::SceneObject* o = at("ParkingGuideLines");
        return o ? o->getComponent<ParkingGuideLines>() : nullptr;
    }
    void hold(float throttle, float steer, float brake, int n) {
        at("DrivingControls")->getComponent<engine::DrivingControls>()->setOverride(throttle, steer, brake);
        frames(n);
    }
    // Counts active children, so the strips on display are checked apart from what the script says
    // of itself.
    int stripsShown() {
        int n = 0;
        engine::SceneObject& root = *at("ParkingGuideLines");
        for (std::size_t i = 0; i < root.childCount(); ++i) n += root.child(i)->activeSelf();
        return n;
    }
};

TEST_F(ParkingGuideLinesInPlay, ShowWhileReversingAndBendTheWayTheWheelsAreTurned) {
    prefs().setInt("levelno", 2);  // a parking course
    play();
    ASSERT_NE(lines(), nullptr);
    frames(60);
    EXPECT_FALSE(lines()->shown()) << "standing still at the start, outside the bay's approach";
    EXPECT_EQ(stripsShown(), 0);

    // In reverse the brake pedal drives backwards.
    hold(0, 0, 1, 90);
    auto* vehicle = player()->getComponent<engine::VehicleController>();
    // A precondition: the car must really be backing faster than the threshold before the lines
    // can be expected.
    ASSERT_LT(vehicle->forwardSpeed(), -ParkingGuideLines::kReversingSpeed);
    EXPECT_TRUE(lines()->shown());
    // Two lines, and a line through n points has n - 1 strips between them: 5 points would make 8
    // strips in all.
    EXPECT_EQ(stripsShown(), 2 * (engine::ParkingGuide::kPoints - 1));
    EXPECT_EQ(lines()->guide().curvature, 0.0f);

    hold(0, 1, 1, 30);
    ASSERT_GT(vehicle->steerDegrees(), 5.0f);
    EXPECT_GT(lines()->guide().curvature, 0.0f);
    // Given twice the frames of the first turn, since the wheels have to swing from one side
    // across to the other.
    hold(0, -1, 1, 60);
    ASSERT_LT(vehicle->steerDegrees(), -5.0f);
    EXPECT_LT(lines()->guide().curvature, 0.0f);

    // Long enough for the car to stop rolling backwards and then gain forward speed.
    hold(1, 0, 0, 180);
    EXPECT_GT(vehicle->forwardSpeed(), 0.0f);
    EXPECT_FALSE(lines()->shown());
    EXPECT_EQ(stripsShown(), 0);
}

TEST_F(ParkingGuideLinesInPlay, LieOnTheGroundTheWheelsStandOnWhereverTheirModelHangsThem) {
    prefs().setInt("levelno", 2);
    play();
    frames(60);
    hold(0, 0.5f, 1, 90);
    ASSERT_TRUE(lines()->shown());
    auto* vehicle = player()->getComponent<engine::VehicleController>();
    ASSERT_FALSE(vehicle->wheelVisuals.empty());
    // Where the tyres touch: the wheels' centres a radius down, whatever object holds the wheels.
    float contact = 1e9f;
    // Takes the lowest tyre bottom: a wheel centred at 0.40 with radius 0.35 touches at 0.05. The
    // huge starting value gives way to the first wheel, and the list was checked not to be empty.
    for (const engine::ObjectRef& wheel : vehicle->wheelVisuals)
        contact = std::min(contact, wheel->transform().position().y - vehicle->settings().wheelRadius);
    engine::SceneObject& root = *at("ParkingGuideLines");
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        float y = root.child(i)->transform().position().y;
        // Allows 5 mm below the contact height and 5 cm above it.
        EXPECT_GE(y, contact - 0.005f) << root.child(i)->name() << " is under the ground";
        EXPECT_LE(y, contact + 0.05f) << root.child(i)->name() << " floats over the ground";
    }
}

TEST_F(ParkingGuideLinesInPlay, StuntRoutesHaveNone) {
    prefs().setInt("levelno", 1);
    play();
    EXPECT_EQ(lines(), nullptr);
}

}  // namespace
