/*
 * Checks the table of vehicle tunings in two ways: by reading its entries, and by driving each one
 * and ranking the results. The measured braking distances and turning circles must differ in the
 * intended order. The bars shown to the player must then agree with that order, so changing a
 * tuning can break a comparison with any other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using vehicletest::turnBetween;

TEST(VehicleTunings, NamesFiveAndRefusesOthersNamingTheKnownOnes) {
    EXPECT_EQ(engine::VehicleTunings::names(),
              (std::vector<std::string>{"hatchback", "muscle", "suv", "sports", "buggy"}));
    for (const std::string& name : engine::VehicleTunings::names()) {
        engine::VehicleSettings s = engine::VehicleTunings::byName(name);
        EXPECT_EQ(s.name, name);
        EXPECT_EQ(s.wheels.size(), 4u);
        EXPECT_EQ(s.chassis.size(), 5u);
    }
    // Caught by hand so that the message can be compared; it lists the known names in the order
    // names() returns them.
    try {
        engine::VehicleTunings::byName("tractor");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "no vehicle tuning 'tractor' (known: hatchback, muscle, suv, sports, buggy)");
    }
}

/// Braking distance from 100 km/h and the diameter of a full-lock circle at 25 km/h, measured.
class TuningComparison : public vehicletest::FlatTrack {
protected:
    struct Measured {
        float topSpeed, braking, turning;
    };
    // Top speed is taken from the settings; only braking and turning are driven. Each of the two
    // runs places a new car, so the first leaves no speed or heading behind for the second.
    Measured measure(const std::string& tuning) {
        Measured m{engine::VehicleTunings::byName(tuning).topSpeedKmh, 0, 0};
        place(tuning);
        pedals(1.0f, 0.0f);
        // A non-fatal check, because the fatal ASSERT macros can only be used in functions that
        // return void.
        EXPECT_TRUE(runUntilFaster(100.0f, 20.0)) << tuning;
        m.braking = brakeToStandstill();

        place(tuning);
        pedals(1.0f, 0.0f);
        EXPECT_TRUE(runUntilFaster(25.0f, 10.0)) << tuning;
        // Starts inside out, so the first position replaces both corners.
        glm::vec3 low(1e9f), high(-1e9f);
        float turned = 0.0f, last = heading();
        // Full right lock lowers the heading, so a complete circle is reached at -360.
        while (turned > -360.0f) {
            pedals(car->speedKmh() < 25.0f ? 0.4f : 0.0f, 0.0f, 1.0f);
            frames(1);
            turned += turnBetween(last, heading());
            last = heading();
            low = glm::min(low, position());
            high = glm::max(high, position());
        }
        // The longer side of the box around the path of the vehicle's origin. A path 11 m wide and
        // 10.5 m long counts as 11.
        m.turning = std::max(high.x - low.x, high.z - low.z);
        return m;
    }
};

TEST_F(TuningComparison, VehicleTuningsDriveDifferently) {
    std::map<std::string, Measured> m;
    // Every tuning is measured before anything is compared, since the checks below look up other
    // vehicles' figures as well.
    for (const std::string& name : engine::VehicleTunings::names()) m[name] = measure(name);

    auto fastest = [&](const char* a, const char* b) { return m[a].topSpeed > m[b].topSpeed; };
    EXPECT_TRUE(fastest("sports", "muscle") && fastest("muscle", "hatchback") &&
                fastest("hatchback", "suv") && fastest("suv", "buggy"));
    for (const std::string& name : engine::VehicleTunings::names()) {
        if (name != "sports") {
            // The margin makes the difference one a player can notice: if sports stops in 40 m,
            // the others must need more than 45.
            EXPECT_LT(m["sports"].braking + 5.0f, m[name].braking) << "sports brakes best, " << name;
        }
        if (name != "suv") {
            EXPECT_GT(m["suv"].braking, m[name].braking + 2.0f) << "suv brakes worst, " << name;
            EXPECT_GT(m["suv"].turning, m[name].turning) << "suv turns widest, " << name;
        }
        if (name != "hatchback") {
            EXPECT_LT(m["hatchback"].turning, m[name].turning) << "hatchback turns tightest, " << name;
        }
        // The garage's bars rank the vehicles as they measure.
        engine::VehicleBars bars = engine::VehicleTunings::bars(engine::VehicleTunings::byName(name));
        engine::VehicleBars sports = engine::VehicleTunings::bars(engine::VehicleTunings::byName("sports"));
        engine::VehicleBars suv = engine::VehicleTunings::bars(engine::VehicleTunings::byName("suv"));
        for (float bar : {bars.speed, bars.handling, bars.brake}) {
            EXPECT_GT(bar, 0.2f) << name;
            EXPECT_LE(bar, 1.0f) << name;
        }
        // Each pair is compared in both orders, so a tie in the bars is accepted only where the
        // figures tie too. A vehicle against itself gives false on both sides.
        for (const std::string& other : engine::VehicleTunings::names()) {
            engine::VehicleBars theirs = engine::VehicleTunings::bars(engine::VehicleTunings::byName(other));
            EXPECT_EQ(bars.speed > theirs.speed, m[name].topSpeed > m[other].topSpeed)
                << name << " " << other;
            // The comparison is reversed for braking: the shorter distance earns the longer bar.
            EXPECT_EQ(bars.brake > theirs.brake, m[name].braking < m[other].braking) << name << " " << other;
        }
        // Sports marks the full end of the scale for speed and braking, so its bars are exactly 1.
        EXPECT_EQ(sports.speed, 1.0f);
        EXPECT_EQ(sports.brake, 1.0f);
        if (name != "suv") {
            EXPECT_GT(bars.handling, suv.handling) << "suv turns widest, " << name;
        }
        // A small car turns inside 10 m; even the widest inside 16.
        EXPECT_GT(m[name].turning, 9.0f) << name;
        EXPECT_LT(m[name].turning, 16.0f) << name;
    }
}

}  // namespace
