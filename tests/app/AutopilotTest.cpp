/*
 * Feeds the autopilot hand-made positions and speeds and checks the steering, throttle and brake
 * it answers with. No vehicle is simulated, so a test moves along the route by calling drive()
 * with a new position; the bot remembers which waypoint is next between calls.
 */
#include <gtest/gtest.h>

#include "app/bot/Autopilot.h"

namespace {

// The second component of a position is world Z, so the default forward (0, -1) faces -Z.
Autopilot::State at(glm::vec2 position, float kmh, glm::vec2 forward = {0.0f, -1.0f}) {
    return {position, forward, kmh};
}

TEST(Autopilot, SteersTowardsTheWaypointAheadLikeAPlayerWould) {
    struct Case {
        glm::vec2 waypoint;
        float steerSign;  // -1 left, 0 straight, 1 right
    };
    // Facing -Z: -X is to the left.
    for (const Case& c : {Case{{0, -50}, 0}, Case{{-20, -50}, -1}, Case{{20, -50}, 1}, Case{{-50, 0}, -1}}) {
        Autopilot bot({0, 0}, {{c.waypoint, 40.0f, true}});
        Autopilot::Inputs in = bot.drive(at({0, 0}, 0.0f));
        if (c.steerSign == 0)
            EXPECT_NEAR(in.steer, 0.0f, 1e-4f);
        else
            EXPECT_GT(in.steer * c.steerSign, 0.1f) << c.waypoint.x << " " << c.waypoint.y;
        EXPECT_GT(in.throttle, 0.0f);
        EXPECT_EQ(in.brake, 0.0f);
    }
}

TEST(Autopilot, HoldsTheWheelStraightWhereTheRouteSaysSo) {
    // The waypoint lies 45 degrees to the left; the false flag alone keeps the wheel at 0.
    Autopilot bot({0, 0}, {{{-30, -30}, 70.0f, false}});
    EXPECT_EQ(bot.drive(at({0, 0}, 70.0f)).steer, 0.0f);
}

TEST(Autopilot, BrakesInTimeToPassAWaypointAtItsSpeed) {
    std::vector<Waypoint> route{{{0, -100}, 80.0f, true}, {{0, -110}, 20.0f, true}};
    Autopilot bot({0, 0}, route);
    EXPECT_GT(bot.drive(at({0, -20}, 60.0f)).throttle, 0.0f);  // far off: on towards 80
    Autopilot late({0, 0}, route);
    late.drive(at({0, -101}, 80.0f));  // the first waypoint is passed
    EXPECT_EQ(late.next(), 1u);
    // Only 9 m remain to the waypoint at 20 km/h. Slowing from 80 in that distance takes about 26
    // m/s², hence the hard braking.
    Autopilot::Inputs in = late.drive(at({0, -101}, 80.0f));
    EXPECT_GT(in.brake, 0.5f);
    EXPECT_EQ(in.throttle, 0.0f);
}

TEST(Autopilot, StopsOnALastWaypointOfNoSpeedAndStaysOnTheBrake) {
    Autopilot bot({0, 0}, {{{0, -20}, 10.0f, true}, {{0, -30}, 0.0f, true}});
    bot.drive(at({0, -21}, 10.0f));
    EXPECT_GT(bot.drive(at({0, -22}, 30.0f)).brake, 0.0f);  // 8 m short at 30 km/h: too fast to stop there
    EXPECT_FALSE(bot.finished());
    // Ending 0.1 m short at 2 km/h counts as arrived.
    Autopilot::Inputs in = bot.drive(at({0, -29.9f}, 2.0f));
    EXPECT_TRUE(bot.finished());
    EXPECT_EQ(in.brake, 1.0f);
    EXPECT_EQ(bot.drive(at({0, -29.9f}, 0.0f)).brake, 1.0f);
}

}  // namespace
