/*
 * Checks gear selection on flat ground, both semi-automatic and automatic. Each test first calls
 * place() for a hatchback, then sets the flags or the pedals, runs frames and reads gear, speed
 * and revs from the car. In automatic mode the pedals and the standstill choose the gear;
 * otherwise only gearUp() and gearDown() do.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "tests/vehicle/VehicleTestSupport.h"

namespace {

class Gearbox : public vehicletest::FlatTrack {
protected:
    /// The speed at which first gear meets the rev limiter.
    float firstGearLimitKmh() const {
        const engine::VehicleSettings& s = car->settings();
        // Engine turns per second over the total ratio give wheel turns per second; times the
        // circumference that is m/s, and 3.6 makes it km/h. With made-up figures of 6000 rpm, a
        // total ratio of 10 and a radius of 0.3 m: 10 turns, 18.85 m/s, about 68 km/h.
        float wheelRevsPerSecond = s.maxRpm / 60.0f / (s.gearRatios[0] * s.finalDrive);
        return wheelRevsPerSecond * glm::two_pi<float>() * s.wheelRadius * 3.6f;
    }
};

TEST_F(Gearbox, VehicleGearboxSemiAutomaticHoldsItsGearUntilTold) {
    place("hatchback");
    kit.automaticGear = false;
    car->semiAutomatic = true;
    pedals(1.0f, 0.0f);
    // Eight seconds at full throttle are enough to run into the limiter, where the car must stay
    // in first at the computed speed.
    frames(8 * 60);
    EXPECT_EQ(car->currentGear(), 1);
    EXPECT_NEAR(car->speedKmh(), firstGearLimitKmh(), 0.05f * firstGearLimitKmh());
    EXPECT_GE(car->rpm(), 0.95f * car->settings().maxRpm);

    car->gearUp();
    frames(3 * 60);
    EXPECT_EQ(car->currentGear(), 2);
    EXPECT_GT(car->speedKmh(), 1.2f * firstGearLimitKmh());

    // From second, two shifts pass first and reach 0, the next one gives reverse at -1, and a
    // further one changes nothing.
    car->gearDown();
    car->gearDown();
    EXPECT_EQ(car->currentGear(), 0);
    car->gearDown();
    EXPECT_EQ(car->currentGear(), -1);
    car->gearDown();
    EXPECT_EQ(car->currentGear(), -1) << "nothing below reverse";
}

TEST_F(Gearbox, VehicleGearboxPicksAutomaticUnlessBothFlagsAskForTheSemiAutomatic) {
    struct Case {
        bool kitAutomatic;
        bool semiAutomatic;
        bool automatic;
    };
    place("hatchback");
    // Only the second row, kit flag off and vehicle flag on, gives the semi-automatic.
    for (Case c : {Case{true, false, true}, Case{false, true, false}, Case{true, true, true},
                   Case{false, false, true}}) {
        kit.automaticGear = c.kitAutomatic;
        car->semiAutomatic = c.semiAutomatic;
        EXPECT_EQ(car->automaticGearbox(), c.automatic) << c.kitAutomatic << c.semiAutomatic;
        int before = car->currentGear();
        car->gearUp();
        // The automatic gearbox takes no orders.
        EXPECT_EQ(car->currentGear(), c.automatic ? before : before + 1);
        // Undoes the shift above, so each row starts in the same gear; the automatic ignores this
        // one as well.
        car->gearDown();
    }
}

TEST_F(Gearbox, VehicleGearboxAutomaticReversesOnTheBrakeFromAStandstill) {
    place("hatchback");
    pedals(0.0f, 1.0f);
    frames(120);
    EXPECT_EQ(car->currentGear(), -1);
    EXPECT_LT(car->forwardSpeed(), -2.0f);

    // The gas pedal now brakes, and once stopped it selects first gear again.
    pedals(1.0f, 0.0f);
    // These two seconds cover both halves: braking from reverse to a stop, then pulling away
    // forwards.
    frames(120);
    EXPECT_EQ(car->currentGear(), 1);
    EXPECT_GT(car->forwardSpeed(), 2.0f);
}

TEST_F(Gearbox, VehicleGearboxEngineOffDrivesNothing) {
    place("hatchback");
    car->stopEngine();
    pedals(1.0f, 0.0f);
    frames(120);
    EXPECT_LT(car->speedKmh(), 0.5f);
    // Exactly zero, not idle: with the engine off the throttle must not raise the revs at all.
    EXPECT_EQ(car->rpm(), 0.0f);
    car->startEngine();
    frames(60);
    EXPECT_GT(car->speedKmh(), 5.0f);
}

}  // namespace
