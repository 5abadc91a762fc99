/*
 * Drives each known tuning on the long flat track and checks speed, gears, heading and stopping
 * behaviour against what a road car would do. A test places a fresh car, sets the pedals, which
 * stay as set until changed, and then runs frames, 60 to the second. Run-ups are asserted, so a
 * car that never reaches the starting speed ends its test there instead of giving meaningless
 * figures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/TextFormat.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using vehicletest::turnBetween;

class VehicleDriving : public vehicletest::FlatTrack, public ::testing::WithParamInterface<std::string> {};

std::string tuningName(const ::testing::TestParamInfo<std::string>& param) {
    return param.param;
}

TEST_P(VehicleDriving, FullThrottleReachesTheTopSpeedChangingUpInTurn) {
    place(GetParam());
    const engine::VehicleSettings& s = car->settings();
    std::vector<int> gears{car->currentGear()};
    float fastest = 0.0f;
    pedals(1.0f, 0.0f);
    // Allows 40 s. Even at 250 km/h that is under 2.8 km, well within the 5.9 km of ground ahead
    // of the start.
    for (int i = 0; i < 40 * 60; ++i) {
        frames(1);
        // Only changes are recorded, so the list must read 1, 2, 3 and so on; a skipped gear or a
        // change back down breaks the sequence.
        if (car->currentGear() != gears.back()) gears.push_back(car->currentGear());
        fastest = std::max(fastest, car->speedKmh());
    }
    // For a top speed of 200 km/h the accepted band is 194 to 202.
    EXPECT_GE(fastest, 0.97f * s.topSpeedKmh);
    EXPECT_LE(fastest, 1.01f * s.topSpeedKmh);
    ASSERT_GE(gears.size(), 3u) << "never changed up twice";
    for (std::size_t i = 0; i < gears.size(); ++i)
        EXPECT_EQ(gears[i], static_cast<int>(i) + 1) << "gear change " << i;
    EXPECT_NEAR(position().x, 0.0f, 0.5f) << "drifted off a straight line";
    EXPECT_EQ(car->wheelsOnGround(), 4);
}

TEST_P(VehicleDriving, FullBrakeStopsFrom100WithinARoadCarsDistance) {
    place(GetParam());
    pedals(1.0f, 0.0f);
    ASSERT_TRUE(runUntilFaster(100.0f, 20.0));
    // Read after the run-up, so only the turn made while braking counts.
    float headingBefore = heading();
    float distance = brakeToStandstill();
    // From 100 km/h (27.8 m/s), 25 m would take a deceleration of about 15 m/s² and 60 m about 6.4
    // m/s².
    EXPECT_GT(distance, 25.0f);
    EXPECT_LT(distance, 60.0f);
    EXPECT_LT(car->speedKmh(), 0.5f);
    EXPECT_NEAR(turnBetween(headingBefore, heading()), 0.0f, 2.0f);
}

TEST_P(VehicleDriving, TheBrakeThatStopsTheCarKeepsItStandingAndOnlyAFreshPressReverses) {
    place(GetParam());
    pedals(1.0f, 0.0f);
    ASSERT_TRUE(runUntilFaster(60.0f, 20.0));
    brakeToStandstill();
    frames(5 * 60);  // held on: it stays put in a forward gear
    EXPECT_LT(car->speedKmh(), 0.5f);
    EXPECT_GT(car->currentGear(), 0);

    // Letting go for ten frames makes the next press a new one, which is what may select reverse.
    pedals(0.0f, 0.0f);
    frames(10);
    pedals(0.0f, 1.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 15 * 60; ++i) {
        frames(1);
        // Forward speed is in m/s and negative when backing, so -5 becomes 18 km/h.
        fastest = std::max(fastest, -car->forwardSpeed() * 3.6f);
    }
    EXPECT_EQ(car->currentGear(), -1);
    EXPECT_GT(fastest, 15.0f) << "reverse drives";
    EXPECT_LE(fastest, car->settings().reverseTopSpeedKmh + 1.0f)
        << "and no faster than a believable reverse";
}

TEST_P(VehicleDriving, AHandbrakeSpinStoppedOnTheBrakeDoesNotBackAway) {
    place(GetParam());
    pedals(1.0f, 0.0f);
    ASSERT_TRUE(runUntilFaster(60.0f, 20.0));
    car->handbrakeInput = 1.0f;
    // Setting the pedals leaves the handbrake alone, so it stays on for this whole second of full
    // right lock.
    pedals(0.0f, 0.0f, 1.0f);
    frames(60);
    car->handbrakeInput = 0.0f;
    // The car may be rolling backwards by now. The brake has to stop it without being taken as a
    // request for reverse.
    pedals(0.0f, 1.0f);
    frames(10 * 60);
    EXPECT_LT(car->speedKmh(), 0.5f);
    EXPECT_GE(car->currentGear(), 1);
}

/// Released at 80 km/h in gear on the flat: rolling resistance, drag and engine braking bring a road car to
/// rest in about half a minute to a minute, never in a few seconds.
TEST_P(VehicleDriving, ReleasedAt80ItCoastsToRestInARoadCarsTime) {
    place(GetParam());
    pedals(1.0f, 0.0f);
    ASSERT_TRUE(runUntilFaster(80.0f, 20.0));
    pedals(0.0f, 0.0f);
    int frame = 0;
    float after10s = 0.0f;
    for (; frame < 120 * 60 && car->speedKmh() > 1.0f; ++frame) {
        frames(1);
        // Stays 0 if the car stops sooner, which then fails the lower bound of 40 below.
        if (frame == 10 * 60) after10s = car->speedKmh();
    }
    float seconds = static_cast<float>(frame) / 60.0f;
    EXPECT_GT(seconds, 30.0f);
    EXPECT_LT(seconds, 60.0f);
    EXPECT_LT(after10s, 65.0f) << "slows from the start";
    EXPECT_GT(after10s, 40.0f);
}

TEST_P(VehicleDriving, SteeringTurnsTheWayItIsAsked) {
    for (float side : {1.0f, -1.0f}) {
        place(GetParam());
        pedals(1.0f, 0.0f);
        ASSERT_TRUE(runUntilFaster(30.0f, 10.0));
        // Heading wraps at 180 degrees, so the turn is summed frame by frame; comparing only start
        // and end would read a 270 degree turn as 90 the other way.
        float turned = 0.0f, last = heading();
        for (int i = 0; i < 120; ++i) {
            // Half throttle below 30 km/h and none above keeps the speed roughly steady through
            // the turn.
            pedals(car->speedKmh() < 30.0f ? 0.5f : 0.0f, 0.0f, side);
            frames(1);
            turned += turnBetween(last, heading());
            last = heading();
        }
        // Steering right (positive) turns clockwise seen from above, which lowers the heading.
        EXPECT_LT(turned * side, -90.0f) << "steer " << side << " turned " << turned;
        // An up component of 0.95 allows a lean of about 18 degrees.
        EXPECT_GT(car->transform().up().y, 0.95f);
    }
}

TEST_P(VehicleDriving, SpeedReadsTheSameInBothUnits) {
    place(GetParam());
    pedals(1.0f, 0.0f);
    ASSERT_TRUE(runUntilFaster(80.0f, 20.0));
    EXPECT_NEAR(car->speedMph(), car->speedKmh() * 0.621371f, 1e-3f * car->speedKmh());

    // Reads the field anew on each call. No frame runs between the calls, so only the unit can
    // change the text.
    auto speedField = [&] {
        engine::InspectFields fields;
        car->inspect(fields);
        return fields.at(0);
    };
    kit.speedUnit = engine::SpeedUnit::Mph;
    EXPECT_EQ(speedField(),
              (std::pair<std::string, std::string>{"speed", engine::fixedDecimals(car->speedMph(), 1)}));
    kit.speedUnit = engine::SpeedUnit::Kmh;
    EXPECT_EQ(speedField().second, engine::fixedDecimals(car->speedKmh(), 1));
}

// The list comes from the tunings themselves, so a newly added one is driven through all these
// tests too.
INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleDriving, ::testing::ValuesIn(engine::VehicleTunings::names()),
                         tuningName);

}  // namespace
