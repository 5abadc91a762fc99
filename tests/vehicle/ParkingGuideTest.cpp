/*
 * Checks the parking guide's two lines against steering geometry worked out separately in the
 * test. Each case computes a guide, then tests its curvature, starting axle and length along the
 * middle and, when steered, that both lines keep a fixed distance from one turning point. A second
 * test raises the steering angle and expects the curvature to grow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/vehicle/ParkingGuide.h"

namespace {

using engine::ParkingGuide;

constexpr float kWheelbase = 2.6f;
constexpr float kHalfTrack = 0.8f;
constexpr float kRearAxle = -1.2f;
constexpr float kLength = 3.0f;

struct Case {
    float steerDegrees;
    bool reversing;
};

class ParkingGuideLines : public ::testing::TestWithParam<Case> {};

TEST_P(ParkingGuideLines, BendWithTheSteeringAboutOnePointLevelWithTheRearAxle) {
    const Case c = GetParam();
    ParkingGuide g = ParkingGuide::compute(kWheelbase, kHalfTrack, kRearAxle, c.steerDegrees, c.reversing, kLength);
    float steer = glm::radians(c.steerDegrees);
    // Reversing traces the rear axle, at radius wheelbase / tan(steer); going forwards traces the
    // front axle, at wheelbase / sin(steer). At 20 degrees forwards the curvature is 0.342 / 2.6 =
    // 0.132, a radius of about 7.6.
    float expected = (c.reversing ? std::tan(steer) : std::sin(steer)) / kWheelbase;
    EXPECT_NEAR(g.curvature, expected, 1e-6f);

    float axle = c.reversing ? kRearAxle : kRearAxle + kWheelbase;
    EXPECT_NEAR(glm::distance(g.left[0], g.right[0]), 2.0f * kHalfTrack, 1e-4f);
    // Only the middle of the first pair is level with the axle: on a bend the pair lies along the
    // radius, so one end can be ahead.
    EXPECT_NEAR((g.left[0].y + g.right[0].y) / 2.0f, axle, 1e-4f);
    // Forwards or backwards as the vehicle goes, and as long as asked.
    float way = c.reversing ? -1.0f : 1.0f;
    EXPECT_GT(way * (g.left.back().y - g.left[0].y), 0.0f);
    float along = 0.0f;
    for (int i = 1; i < ParkingGuide::kPoints; ++i)
        along += glm::distance((g.left[i] + g.right[i]) / 2.0f, (g.left[i - 1] + g.right[i - 1]) / 2.0f);
    EXPECT_NEAR(along, kLength, 0.01f);

    // Straight ahead there is no turning point: the code below would divide by tan(0) and by a
    // zero curvature.
    if (c.steerDegrees == 0.0f) {
        EXPECT_EQ(g.curvature, 0.0f);
        for (int i = 0; i < ParkingGuide::kPoints; ++i) {
            EXPECT_FLOAT_EQ(g.left[i].x, -kHalfTrack);
            EXPECT_FLOAT_EQ(g.right[i].x, kHalfTrack);
        }
        return;
    }
    // Both lines are arcs about the turning point, the inner one tighter by the track.
    glm::vec2 pivot(kWheelbase / std::tan(steer), kRearAxle);
    float radius = std::fabs(1.0f / g.curvature);
    float inner = radius - kHalfTrack, outer = radius + kHalfTrack;
    // A positive angle puts the pivot at positive x, so the right line is the inner one; a
    // negative angle swaps them.
    const ParkingGuide::Line& near = c.steerDegrees > 0.0f ? g.right : g.left;
    const ParkingGuide::Line& far = c.steerDegrees > 0.0f ? g.left : g.right;
    for (int i = 0; i < ParkingGuide::kPoints; ++i) {
        EXPECT_NEAR(glm::distance(near[i], pivot), inner, 1e-3f) << i;
        EXPECT_NEAR(glm::distance(far[i], pivot), outer, 1e-3f) << i;
    }
    // Steering right bends the lines to the right whichever way the vehicle goes.
    float side = c.steerDegrees > 0.0f ? 1.0f : -1.0f;
    EXPECT_GT(side * (g.left.back().x - g.left[0].x), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(SteeringAndDirection, ParkingGuideLines,
                         ::testing::Values(Case{0.0f, true}, Case{0.0f, false}, Case{8.0f, true}, Case{-8.0f, true},
                                           Case{32.0f, true}, Case{-32.0f, false}, Case{20.0f, false}));

TEST(ParkingGuide, MoreLockBendsTheLinesMore) {
    float previous = 0.0f;
    for (float steer : {5.0f, 15.0f, 25.0f, 35.0f}) {
        float k = ParkingGuide::compute(kWheelbase, kHalfTrack, kRearAxle, steer, true, kLength).curvature;
        EXPECT_GT(k, previous) << steer;
        previous = k;
    }
}

}  // namespace
