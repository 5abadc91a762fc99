/*
 * Checks how keys, pads, pedals, wheel and tilt become the inputs of a vehicle, and how a phone's
 * lean and orientation become a steering value. The Controls tests feed events into a real input
 * service, step frames and read what is left on the vehicles. Input events are checked after a
 * stepped frame, while disabling the controls and calling an operation by name are checked at
 * once. The tests at the end call plain functions and need no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <glm/trigonometric.hpp>

#include "platform/input/DisplayOrientation.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/TiltSteering.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using engine::Key;
using engine::SceneObject;
using engine::VehicleController;

/// Two vehicles, the first tagged "Player", and the kit's driving controls, with real input.
class Controls : public vehicletest::FlatTrack {
protected:
    engine::Input& input = engine.services().add(std::make_unique<engine::Input>());
    VehicleController* first = nullptr;
    VehicleController* second = nullptr;
    engine::DrivingControls* controls = nullptr;

    void SetUp() override {
        FlatTrack::SetUp();
        load([this](engine::Scene& s) {
            s.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(200, 1, 200),
                                                                       glm::vec3(0, -0.5f, 0));
            for (float x : {0.0f, 10.0f}) {
                SceneObject& v = s.createObject(x == 0.0f ? "First" : "Second");
                v.transform().setLocalPosition({x, 0, 0});
                (x == 0.0f ? first : second) =
                    &engine::assembleVehicle(v, engine::VehicleTunings::byName("hatchback"));
            }
            // The tag alone tells the controls which vehicle to drive; the second stays untagged
            // for comparison.
            first->object().setTag("Player");
            controls = &s.createObject("DrivingControls").addComponent<engine::DrivingControls>();
        });
        frames(2);
    }
    // Steps one frame with the new key state, so a count of held or released frames must include
    // this one.
    void key(Key k, bool down) {
        input.keyEvent(k, down);
        frames(1);
    }
};

TEST_F(Controls, DrivingControlsKeysDriveThePlayerOnly) {
    key(Key::W, true);
    EXPECT_EQ(first->throttleInput, 1.0f);
    key(Key::W, false);
    key(Key::Down, true);
    EXPECT_EQ(first->throttleInput, 0.0f);
    EXPECT_EQ(first->brakeInput, 1.0f);
    key(Key::Down, false);
    key(Key::Space, true);
    EXPECT_EQ(first->handbrakeInput, 1.0f);
    EXPECT_EQ(second->throttleInput + second->brakeInput + second->handbrakeInput, 0.0f);
}

TEST_F(Controls, DrivingControlsButtonSteeringRampsAtTheKitsRates) {
    kit.buttonSensitivity = 3.0f;
    kit.buttonGravity = 6.0f;
    key(Key::D, true);
    frames(9);  // ten frames held: 1/6 s at 3 per second
    EXPECT_NEAR(first->steerInput, 0.5f, 1e-3f);
    // Thirty frames at 3/60 each would make 1.5, so this also shows the ramp stopping at full
    // lock.
    frames(20);
    EXPECT_EQ(first->steerInput, 1.0f);
    EXPECT_NEAR(input.axis("Horizontal"), 1.0f, 1e-6f);
    key(Key::D, false);
    frames(4);  // five frames released: 1/12 s at 6 per second
    EXPECT_NEAR(first->steerInput, 0.5f, 1e-3f);
    // The on-screen buttons ramp the same way; the other side first lets go.
    controls->setSteerButtons(true, false);
    frames(6);
    EXPECT_NEAR(first->steerInput, -0.2f, 1e-3f);
}

TEST_F(Controls, DrivingControlsSteerByTheKitsChosenSource) {
    controls->setSteeringWheel([] { return 0.4f; });
    // Leant 15 degrees to the left at the slider's default: half of full lock.
    input.setAcceleration({-std::sin(glm::radians(15.0f)), 0.0f, -std::cos(glm::radians(15.0f))});
    // Full lock now takes 30 degrees, so the lean gives 15/30 = 0.5, negative because it is to the
    // left.
    kit.tiltSensitivity = 0.5f;
    struct Case {
        bool wheel, tilt;
        float steer;
    };
    // Both sources keep their readings throughout, so only the flags choose: the wheel wins when
    // both are on, and with neither on the result is 0 because no button is held.
    for (Case c : {Case{true, false, 0.4f}, Case{false, true, -0.5f}, Case{true, true, 0.4f},
                   Case{false, false, 0.0f}}) {
        kit.useSteeringWheel = c.wheel;
        kit.useTilt = c.tilt;
        frames(1);
        EXPECT_NEAR(first->steerInput, c.steer, 1e-5f) << c.wheel << c.tilt;
        EXPECT_NEAR(controls->steering(), c.steer, 1e-5f);
    }
}

TEST_F(Controls, DrivingControlsGamepadAndPedalsCombine) {
    input.gamepadAxis(2, 0.7f);
    input.gamepadAxis(0, -0.3f);
    frames(1);
    EXPECT_NEAR(first->throttleInput, 0.7f, 1e-6f);
    EXPECT_NEAR(first->steerInput, -0.3f, 1e-6f);
    // The pad's axes keep their last values, so its 0.7 throttle meets the pedals' 1.0 and gives
    // 1.0, not 1.7; for the brake, 0 and 0.6 give 0.6.
    controls->setPedals(1.0f, 0.0f, 0.5f);
    input.gamepadAxis(3, 0.6f);
    frames(1);
    EXPECT_EQ(first->throttleInput, 1.0f);
    EXPECT_NEAR(first->brakeInput, 0.6f, 1e-6f);
    EXPECT_EQ(first->handbrakeInput, 0.5f);
}

TEST_F(Controls, DrivingControlsOverrideHoldsUntilAllZero) {
    controls->setOverride(0.6f, -0.2f, 0.1f);
    // The held key must not reach the throttle during the override, yet must count once three
    // zeros end it, without a new press.
    key(Key::W, true);
    frames(30);
    EXPECT_NEAR(first->throttleInput, 0.6f, 1e-6f);
    EXPECT_NEAR(first->steerInput, -0.2f, 1e-6f);
    EXPECT_NEAR(first->brakeInput, 0.1f, 1e-6f);
    controls->setOverride(0.0f, 0.0f, 0.0f);
    frames(1);
    EXPECT_FALSE(controls->overriding());
    EXPECT_EQ(first->throttleInput, 1.0f) << "the held key counts again";
}

TEST_F(Controls, DrivingControlsFollowThePlayerTagAndLetGoOfTheLastVehicle) {
    controls->setOverride(1.0f, 0.5f, 0.0f);
    frames(1);
    ASSERT_EQ(controls->vehicle(), first);
    // Moving the tag is enough to change vehicles. The override carries over to the new one, and
    // the old one's inputs must drop to zero or it would drive on with its last throttle.
    first->object().setTag("Untagged");
    second->object().setTag("Player");
    frames(1);
    EXPECT_EQ(controls->vehicle(), second);
    EXPECT_EQ(second->throttleInput, 1.0f);
    EXPECT_EQ(first->throttleInput, 0.0f);
    EXPECT_EQ(first->steerInput, 0.0f);

    second->object().setActive(false);
    frames(1);
    EXPECT_EQ(controls->vehicle(), nullptr);
}

TEST_F(Controls, DrivingControlsGearKeysShiftTheSemiAutomatic) {
    kit.automaticGear = false;
    first->semiAutomatic = true;
    // Each press shifts one gear, and the release in between makes the second E a new press. E is
    // still down when Q shifts back, so a held key must not go on shifting.
    key(Key::E, true);
    key(Key::E, false);
    key(Key::E, true);
    EXPECT_EQ(first->currentGear(), 3);
    key(Key::Q, true);
    EXPECT_EQ(first->currentGear(), 2);
    controls->call("gearDown");
    EXPECT_EQ(first->currentGear(), 1);
}

TEST_F(Controls, DrivingControlsLeaveTheHorizontalAxisWhenDisabled) {
    controls->setOverride(0.1f, -0.8f, 0.0f);
    frames(1);
    EXPECT_NEAR(input.axis("Horizontal"), -0.8f, 1e-6f);
    controls->setEnabled(false);
    // Read with no frame in between, so the clearing has to happen inside setEnabled.
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    EXPECT_EQ(first->throttleInput, 0.0f);
}

TEST(TiltSteering, TheStoredSliderValueSpansAUsableRangeAndZeroStillSteers) {
    // Gives the reading of a device leant by `degrees`: level is (0, 0, -g), and a lean to the
    // right moves part of it to +X. A larger g lengthens the vector but keeps its angle.
    auto leant = [](float degrees, float g = 1.0f) {
        float r = glm::radians(degrees);
        return g * glm::vec3(std::sin(r), 0.0f, -std::cos(r));
    };
    struct Case {
        float sensitivity, leanDegrees, steer;
    };
    // Steering is the lean divided by the full-lock angle, which shrinks from 45 degrees at 0 to
    // 30 at 0.5 and 15 at 1. Sensitivities outside that range count as the nearest end, so -3
    // gives 9/45 = 0.2; a NaN counts as 0.
    for (const Case& c : {Case{0.5f, 30.0f, 1.0f}, Case{0.5f, 25.0f, 25.0f / 30.0f}, Case{0.5f, 35.0f, 1.0f},
                          Case{0.5f, -15.0f, -0.5f}, Case{0.0f, 10.0f, 10.0f / 45.0f},
                          Case{0.0f, 45.0f, 1.0f}, Case{1.0f, 7.5f, 0.5f}, Case{-3.0f, 9.0f, 0.2f},
                          Case{7.0f, 15.0f, 1.0f}, Case{std::nanf(""), 9.0f, 0.2f}}) {
        SCOPED_TRACE(testing::Message() << "sensitivity " << c.sensitivity << ", lean " << c.leanDegrees);
        EXPECT_NEAR(engine::TiltSteering::steer(leant(c.leanDegrees), c.sensitivity), c.steer, 1e-4f);
        // A jolt that makes the reading longer leans no further.
        EXPECT_NEAR(engine::TiltSteering::steer(leant(c.leanDegrees, 1.6f), c.sensitivity), c.steer, 1e-4f);
    }
    float previous = engine::TiltSteering::fullLockDegrees(0.0f);
    // From 45 to 15 degrees in ten steps is 3 a step on average; asking for more than 2 rules out
    // a flat stretch.
    for (int step = 1; step <= 10; ++step) {
        float lock = engine::TiltSteering::fullLockDegrees(0.1f * static_cast<float>(step));
        EXPECT_LT(lock, previous - 2.0f) << "every step of the slider is felt";
        previous = lock;
    }
}

TEST(DisplayOrientation, LeaningThePictureRightReadsTheSameWhicheverWayThePhoneIsTurned) {
    struct Case {
        engine::DisplayOrientation orientation;
        glm::vec3 pictureRight;  // in the device's own axes
    };
    const float lean = glm::radians(20.0f);
    for (const Case& c : {Case{engine::DisplayOrientation::Landscape, {0, -1, 0}},
                          Case{engine::DisplayOrientation::LandscapeFlipped, {0, 1, 0}},
                          Case{engine::DisplayOrientation::Portrait, {1, 0, 0}},
                          Case{engine::DisplayOrientation::PortraitFlipped, {-1, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        // Builds the same 20 degree lean in the device's own axes for each orientation; converted,
        // it must read sin 20 on X and nothing on Y.
        glm::vec3 device = c.pictureRight * std::sin(lean) + glm::vec3(0, 0, -std::cos(lean));
        glm::vec3 screen = engine::toScreenAxes(device, c.orientation);
        EXPECT_NEAR(screen.x, std::sin(lean), 1e-5f);
        EXPECT_NEAR(screen.y, 0.0f, 1e-5f);
        EXPECT_NEAR(engine::TiltSteering::steer(screen, 0.5f), 20.0f / 30.0f, 1e-4f);
    }
    EXPECT_EQ(engine::toScreenAxes({0.3f, 0.4f, -0.8f}, engine::DisplayOrientation::Unknown),
              glm::vec3(0.3f, 0.4f, -0.8f));
}

TEST(DisplayOrientation, ABrowsersScreenAngleNamesTheWayThePhoneIsTurned) {
    using engine::DisplayOrientation;
    // Negative angles wrap by a full turn, and one that is no quarter turn gives Unknown rather
    // than the nearest orientation.
    const std::pair<int, DisplayOrientation> cases[] = {
        {0, DisplayOrientation::Portrait},           {90, DisplayOrientation::Landscape},
        {180, DisplayOrientation::PortraitFlipped},  {270, DisplayOrientation::LandscapeFlipped},
        {-90, DisplayOrientation::LandscapeFlipped},  // window.orientation's way of saying 270
        {45, DisplayOrientation::Unknown},           {-180, DisplayOrientation::PortraitFlipped}};
    for (const auto& [degrees, orientation] : cases)
        EXPECT_EQ(engine::displayOrientationAtAngle(degrees), orientation) << degrees << " degrees";
}

}  // namespace
