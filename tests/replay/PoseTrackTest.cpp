/*
 * Records poses from a known path into a `PoseTrack` at ten a second and compares what it plays
 * back with the path itself, at the samples and between them. Further tests cover times outside
 * the recording, poses that are refused and the sign of quaternions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/replay/PoseTrack.h"

namespace {

using engine::Pose;
using engine::PoseTrack;

constexpr double kStep = 1.0 / 120.0;

/// A car at 25 m/s round a 10 m bend, turned along its path and leaning into it.
Pose tightBend(double t) {
    // Speed over radius gives 2.5 radians a second.
    double angle = 25.0 * t / 10.0;
    glm::vec3 position(10.0f * std::cos(angle), 0.4f, -10.0f * std::sin(angle));
    glm::quat yaw = glm::angleAxis(static_cast<float>(angle), glm::vec3(0, 1, 0));
    glm::quat lean = glm::angleAxis(0.1f, glm::vec3(0, 0, 1));
    return {position, yaw * lean};
}

// A quaternion and its negative are the same rotation, hence the absolute value. Rounding can push
// the dot product just above 1, where `acos` would give NaN.
float degreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

PoseTrack recordEveryTwelfthStep(double seconds, Pose (*path)(double)) {
    PoseTrack track(10.0f);
    // One more than ten a second, for the pose at time 0: 6 s need 61. The small margin in the
    // loop keeps rounding from losing the last step.
    track.reserve(static_cast<std::size_t>(seconds * 10.0) + 1);
    for (long step = 0; step * kStep <= seconds + 1e-9; ++step)
        if (step % 12 == 0) track.record(path(step * kStep));
    return track;
}

TEST(PoseTrack, FollowsATightBendWithin5CmAtEverySampleAndBetweenThem) {
    PoseTrack track = recordEveryTwelfthStep(6.0, tightBend);
    ASSERT_EQ(track.size(), 61u);
    EXPECT_DOUBLE_EQ(track.duration(), 6.0);
    // Samples lie 0.25 radians apart, so straight lines between them would cut the bend by 10 * (1
    // - cos 0.125), about 7.8 cm. The 5 cm limit therefore needs a curved blend.
    for (long step = 0; step * kStep <= 6.0; ++step) {
        Pose expected = tightBend(step * kStep);
        Pose shown = track.at(step * kStep);
        ASSERT_LT(glm::distance(shown.position, expected.position), 0.05f) << "at step " << step;
        ASSERT_LT(degreesBetween(shown.rotation, expected.rotation), 1.0f) << "at step " << step;
    }
}

TEST(PoseTrack, HoldsTheEndsOutsideTheRecording) {
    PoseTrack track = recordEveryTwelfthStep(2.0, tightBend);
    EXPECT_LT(glm::distance(track.at(-1.0).position, tightBend(0.0).position), 0.02f);
    EXPECT_LT(glm::distance(track.at(50.0).position, tightBend(2.0).position), 0.02f);
}

TEST(PoseTrack, RefusesPosesBeyondItsRoomOrRangeWithoutGrowing) {
    PoseTrack track;
    track.reserve(3);
    // `reserve` may give more room than asked, so the test fills what is really there.
    const std::size_t room = track.packed().capacity();
    for (std::size_t i = 0; i < room; ++i) EXPECT_TRUE(track.record({{static_cast<float>(i), 0, 0}, {}}));
    EXPECT_FALSE(track.record({{9, 0, 0}, {}}));
    EXPECT_EQ(track.packed().capacity(), room);
    EXPECT_FALSE(track.overflowed());

    // 600 m down a long straight is kept; 700 m from the start is beyond a stored offset.
    track.reserve(4);
    EXPECT_TRUE(track.record({{0, 0, 0}, {}}));
    EXPECT_TRUE(track.record({{0, 0, -600}, {}}));
    EXPECT_NEAR(track.sample(1).position.z, -600.0f, 0.01f);
    EXPECT_FALSE(track.record({{0, 0, -700}, {}}));
    EXPECT_TRUE(track.overflowed());
    // In range again, but still refused: poses carry no time of their own, so one recorded after a
    // gap would play too early.
    EXPECT_FALSE(track.record({{0, 0, -1}, {}}));
    EXPECT_EQ(track.size(), 2u);
}

TEST(PoseTrack, BlendsAQuaternionAndItsNegativeAsTheSameTurn) {
    PoseTrack track;
    track.reserve(2);
    glm::quat a = glm::angleAxis(0.2f, glm::vec3(0, 1, 0));
    glm::quat b = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    track.record({{}, a});
    // Blending the raw components of `a` and `-b` would nearly cancel them out. Halfway between
    // samples 0.1 s apart, the turn must be 0.25.
    track.record({{}, -b});
    EXPECT_LT(degreesBetween(track.at(0.05).rotation, glm::angleAxis(0.25f, glm::vec3(0, 1, 0))), 0.1f);
}

}  // namespace
