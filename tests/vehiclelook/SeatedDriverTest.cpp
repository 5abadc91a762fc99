/*
 * Tests the arm solver alone on four targets, then a whole driver built into a scene. The solver
 * cases work out elbow and hand from the returned rotations, so they check what those rotations do
 * to the bones as well as the elbow position reported. The scene case walks the built hierarchy
 * from shoulder to hand and measures each hand in the steering wheel's own frame.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/vehiclelook/SeatedDriver.h"
#include "tests/core/EngineFixture.h"

namespace {

struct ArmCase {
    const char* name;
    glm::vec3 target;
    bool reachable;
};

class SolveArm : public ::testing::TestWithParam<ArmCase> {};

TEST_P(SolveArm, HandReachesATargetWithinReachAndPointsAtOneBeyond) {
    const ArmCase& c = GetParam();
    const glm::vec3 shoulder(0.2f, 0.5f, 0.0f);
    const float upper = 0.29f, fore = 0.28f;
    engine::ArmPose pose = engine::solveArm(shoulder, c.target, upper, fore, {1, -1, 0});
    // Both bones point along their own -Z. The elbow's rotation is relative to the upper arm, so
    // the forearm needs the product of the two, shoulder first.
    glm::vec3 elbow = shoulder + pose.shoulder * glm::vec3(0, 0, -upper);
    glm::vec3 hand = elbow + (pose.shoulder * pose.elbowLocal) * glm::vec3(0, 0, -fore);
    EXPECT_NEAR(glm::distance(elbow, pose.elbow), 0.0f, 1e-4f);
    if (c.reachable) {
        EXPECT_NEAR(glm::distance(hand, c.target), 0.0f, 1e-3f);
        EXPECT_GT(glm::dot(elbow - (shoulder + c.target) * 0.5f, glm::vec3(1, -1, 0)), 0.0f)
            << "the elbow bends towards the hint";
    } else {
        // The "too far" target is 1.5 m away and the arm only 0.57 m long, so only the direction
        // can match; 0.999 allows about 2.6 degrees.
        glm::vec3 toTarget = glm::normalize(c.target - shoulder);
        EXPECT_GT(glm::dot(glm::normalize(hand - shoulder), toTarget), 0.999f) << "a straight arm towards it";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SolveArm,
                         ::testing::Values(ArmCase{"ahead", {0.1f, 0.6f, -0.45f}, true},
                                           ArmCase{"across", {-0.1f, 0.7f, -0.35f}, true},
                                           ArmCase{"close", {0.25f, 0.45f, -0.15f}, true},
                                           ArmCase{"too far", {0.2f, 0.5f, -1.5f}, false}),
                         [](const ::testing::TestParamInfo<ArmCase>& param) {
                             // Test names may hold only letters, digits and underscores, so "too
                             // far" becomes "too_far".
                             std::string n = param.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

class SeatedDriverTest : public enginetest::EngineFixture {};

TEST_F(SeatedDriverTest, ArmsAreJointedAndTheHandsHoldTheRim) {
    engine::DriverSeat seat;
    seat.hip = {-0.35f, 0.4f, 0.1f};
    seat.wheelCentre = seat.hip + glm::vec3(0.0f, 0.42f, -0.48f);
    seat.wheelRotation = glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0));
    engine::SceneObject* driver = nullptr;
    load([&](engine::Scene& s) { driver = &engine::buildSeatedDriver(s.createObject("Car"), seat, {}); });
    ASSERT_EQ(driver->name(), "Driver");
    EXPECT_NE(driver->findChild("Head"), nullptr);
    for (const char* side : {"L", "R"}) {
        engine::SceneObject* shoulder = driver->findChild(std::string("Shoulder") + side);
        ASSERT_NE(shoulder, nullptr) << side;
        engine::SceneObject* elbow = shoulder->findChild(std::string("Elbow") + side);
        ASSERT_NE(elbow, nullptr) << side;
        engine::SceneObject* hand = elbow->findChild(std::string("Hand") + side);
        ASSERT_NE(hand, nullptr) << side;
        // Undoing the wheel's tilt lays the rim in the XY plane: the length in X and Y is then the
        // distance from the hub, and z the distance out of the rim's plane.
        glm::vec3 onWheel = glm::inverse(seat.wheelRotation) * (hand->transform().position() - seat.wheelCentre);
        EXPECT_NEAR(glm::length(glm::vec2(onWheel)), seat.wheelRadius, 0.01f) << side << " hand on the rim";
        EXPECT_NEAR(onWheel.z, 0.0f, 0.01f) << side << " in the rim's plane";
        EXPECT_GT(onWheel.y, 0.0f) << side << " high on the rim, at ten to two";
        EXPECT_EQ(onWheel.x < 0.0f, std::string(side) == "L");
    }
}

}  // namespace
