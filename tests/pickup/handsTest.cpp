/*
 * Steers a driver to chosen angles and checks where the hands script puts the IK targets, the
 * open-hand flags, the wheel and the log lines. SetUp loads a car holding a frame of key poses and
 * a driver with a HumanoidAnimator; steerTo then sets the input axis and runs one frame, after
 * which a test reads the results. The script moves its first target of each hand, so a test copies
 * the poses it needs before it steers. Expected poses are then built from those copies with
 * between and worldOf and compared by expectPose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "pickup/scripts/hands.h"
#include "platform/input/Input.h"
#include "platform/ui/HumanoidAnimator.h"
#include "tests/core/EngineFixture.h"

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

/// A driver whose key poses hang off a turned and moved frame, so local and world poses differ.
class HandsTest : public enginetest::EngineFixture {
protected:
    engine::Input& input = engine.services().add(std::make_unique<engine::Input>());
    hands* driver = nullptr;
    engine::HumanoidAnimator* anim = nullptr;
    engine::SceneObject* poses = nullptr;
    engine::SceneObject* wheel = nullptr;
    engine::SceneObject* rightHandBone = nullptr;

    // angleAxis needs a unit axis, and some callers pass {1, 1, 0}.
    static glm::quat turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

    void SetUp() override {
        EngineFixture::SetUp();
        load([&](engine::Scene& s) {
            engine::SceneObject& car = s.createObject("Car");
            car.transform().setLocalPosition({3.0f, 0.5f, -2.0f});
            car.transform().setLocalRotation(turn(30.0f, {0, 1, 0}));
            poses = &car.createChild("Poses");
            poses->transform().setLocalPosition({-0.35f, 1.0f, -0.3f});
            poses->transform().setLocalRotation(turn(-25.0f, {1, 0, 0}));
            wheel = &poses->createChild("SteeringWheel");
            // Each pose becomes a child of Poses, so their local poses share one frame and worldOf
            // can carry them into the world.
            auto pose = [&](const char* name, glm::vec3 at, glm::quat rotation) -> engine::ObjectRef {
                engine::SceneObject& o = poses->createChild(name);
                o.transform().setLocalPosition(at);
                o.transform().setLocalRotation(rotation);
                return o;
            };
            engine::SceneObject& body = car.createChild("Driver");
            // A right arm whose shoulder every right pose is within reach of.
            auto& upper = body.createChild("RightUpperArm");
            upper.transform().setLocalPosition({-0.15f, 1.3f, 0.2f});
            auto& lower = upper.createChild("RightForearm");
            lower.transform().setLocalPosition({0.0f, -0.3f, 0.0f});
            rightHandBone = &lower.createChild("RightHand");
            rightHandBone->transform().setLocalPosition({0.0f, -0.3f, 0.0f});
            anim = &body.addComponent<engine::HumanoidAnimator>();
            // The two bones are 0.3 long each, a reach of 0.6, and R1 lies about 0.58 from the
            // shoulder. The left arm is given no bones here, so the tests follow the left hand
            // through its target only.
            anim->rightArm = {upper, lower, *rightHandBone};
            driver = &body.addComponent<hands>();
            driver->steeringWheel = *wheel;
            driver->rightIkTarget = pose("R1", {0.19f, 0.0f, 0.0f}, turn(10, {0, 0, 1}));
            driver->rightIkTarget2 = pose("R2", {0.17f, 0.08f, 0.06f}, turn(40, {1, 0, 0}));
            driver->rightIkTarget3 = pose("R3", {0.06f, 0.18f, 0.0f}, turn(-35, {0, 1, 0}));
            driver->rightIkTarget4 = pose("R4", {0.13f, -0.14f, 0.05f}, turn(70, {0, 0, 1}));
            driver->rightIkTarget5 = pose("R5", {-0.02f, 0.19f, 0.03f}, turn(-80, {1, 1, 0}));
            // The left positions are the right ones with x negated, and each turn has the opposite
            // angle.
            driver->leftIkTarget = pose("L1", {-0.19f, 0.0f, 0.0f}, turn(-10, {0, 0, 1}));
            driver->leftIkTarget2 = pose("L2", {-0.17f, 0.08f, 0.06f}, turn(-40, {1, 0, 0}));
            driver->leftIkTarget3 = pose("L3", {-0.06f, 0.18f, 0.0f}, turn(35, {0, 1, 0}));
            driver->leftIkTarget4 = pose("L4", {-0.13f, -0.14f, 0.05f}, turn(-70, {0, 0, 1}));
            driver->leftIkTarget5 = pose("L5", {0.02f, 0.19f, 0.03f}, turn(80, {1, 1, 0}));
            // glm::quat takes w first, so this is no rotation.
            driver->hintLeft = pose("HintLeft", {-0.5f, -0.3f, 0.3f}, {1, 0, 0, 0});
            driver->hintRight = pose("HintRight", {0.5f, -0.3f, 0.3f}, {1, 0, 0, 0});
        });
    }

    Pose world(const engine::ObjectRef& o) { return {o->transform().position(), o->transform().rotation()}; }
    /// Where a pose given in the poses' frame lies in the world.
    Pose worldOf(glm::vec3 local, glm::quat rotation) {
        // The parent's rotation stands on the left, so the local one is applied first.
        return {poses->transform().transformPoint(local), poses->transform().rotation() * rotation};
    }
    Pose localOf(const engine::ObjectRef& o) { return {o->transform().localPosition(), o->transform().localRotation()}; }
    static Pose between(const Pose& a, const Pose& b, float t) {
        // A quaternion and its negative are the same turn, but blending towards the far one takes
        // the long way round. Between (1, 0, 0, 0) and (-1, 0, 0, 0) the halfway point would even
        // be zero, which cannot be normalized; flipping the sign avoids both.
        glm::quat rb = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
        return {a.position + (b.position - a.position) * t, glm::normalize(glm::lerp(a.rotation, rb, t))};
    }
    void steerTo(float degrees) {
        // A full axis stands for 360 degrees, so 75 degrees goes in as about 0.208. The frame that
        // follows lets the script act on it.
        input.setAxisOverride("Horizontal", degrees / 360.0f);
        frames(1);
    }
    static void expectPose(const Pose& actual, const Pose& expected, const std::string& what) {
        EXPECT_NEAR(glm::distance(actual.position, expected.position), 0.0f, 1e-5f) << what;
        // The dot product of equal turns may be 1 or -1, since either sign of a quaternion means
        // the same rotation.
        EXPECT_NEAR(std::fabs(glm::dot(actual.rotation, expected.rotation)), 1.0f, 1e-5f) << what;
    }
};

TEST_F(HandsTest, StraightAheadBothHandsHoldTheirStartPoses) {
    // Copied first, because steering moves these two targets themselves; read afterwards, they
    // would be compared with themselves.
    Pose r1 = localOf(driver->rightIkTarget), l1 = localOf(driver->leftIkTarget);
    steerTo(0.0f);
    expectPose(localOf(driver->rightIkTarget), r1, "right");
    expectPose(localOf(driver->leftIkTarget), l1, "left");
    EXPECT_FALSE(anim->getBool("rightOpen"));
    EXPECT_FALSE(anim->getBool("leftOpen"));
    EXPECT_NEAR(std::fabs(wheel->transform().localRotation().w), 1.0f, 1e-6f);
    EXPECT_EQ(driver->rightHandAngle, 0.0f);
    EXPECT_EQ(driver->leftHandAngle, 0.0f);
    EXPECT_NEAR(glm::distance(rightHandBone->transform().position(), world(driver->rightIkTarget).position), 0.0f,
                1e-4f)
        << "the IK pass pins the hand to its goal";
}

TEST_F(HandsTest, At75TheRightHandIsHalfwayToItsLiftedPoseAndOpen) {
    Pose r1 = world(driver->rightIkTarget), r2 = world(driver->rightIkTarget2);
    Pose l1 = localOf(driver->leftIkTarget);
    steerTo(75.0f);
    // 75 lies midway between 60 and 90, two of the angles where the hands change steps, hence one
    // half.
    expectPose(world(driver->rightIkTarget), between(r1, r2, 0.5f), "right halfway to R2");
    EXPECT_TRUE(anim->getBool("rightOpen"));
    EXPECT_FALSE(anim->getBool("leftOpen"));
    // The left hand only twists, by 35 degrees.
    expectPose(localOf(driver->leftIkTarget),
               {l1.position + glm::vec3(0.0013f * 35.0f, 0, 0), l1.rotation * hands::euler(-35.0f, 0.0f, -17.5f)},
               "left twisted");
    EXPECT_NEAR(glm::distance(rightHandBone->transform().position(), world(driver->rightIkTarget).position), 0.0f,
                1e-4f);
}

TEST_F(HandsTest, AtMinus120TheLeftHandGripsAtL3AndTheRightSlidesTowardsR4) {
    Pose r1 = localOf(driver->rightIkTarget), l3 = localOf(driver->leftIkTarget3);
    Pose r4 = world(driver->rightIkTarget4);
    steerTo(-120.0f);
    expectPose(localOf(driver->leftIkTarget),
               {l3.position + glm::vec3(0, 0, 0.078f), l3.rotation * hands::euler(-60.0f, 0.0f, -30.0f)}, "left at L3");
    EXPECT_FALSE(anim->getBool("leftOpen"));
    EXPECT_EQ(driver->rightHandAngle, 60.0f);
    // The slide does not start from R1 itself but from R1 shifted and twisted by rightHandAngle:
    // 60 * 0.0013 = 0.078 for the shift, and half of 60 for the roll. The blend with R4 is done in
    // world space, so this local pose goes through worldOf first.
    Pose twisted = worldOf(r1.position + glm::vec3(-0.078f, 0, 0), r1.rotation * hands::euler(-60.0f, 0.0f, 30.0f));
    expectPose(world(driver->rightIkTarget), between(twisted, r4, 0.4f), "right 40% to R4");
    EXPECT_TRUE(anim->getBool("rightOpen"));
}

TEST_F(HandsTest, AtFullLockTheAngleStopsAt340AndTheWheelTurns100Degrees) {
    Pose r3 = localOf(driver->rightIkTarget3), l5 = world(driver->leftIkTarget5);
    log.takeUnread();
    steerTo(400.0f);  // the axis is clamped to 1 before it gets here: 360 degrees raw
    EXPECT_TRUE(log.contains("steer angle = 360"));
    // The log line carries the raw 360, while steerangle holds the limited value.
    EXPECT_EQ(driver->steerangle, 340.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(wheel->transform().localRotation())), 100.0f, 1e-3f);
    // The angle alone does not tell the direction: 100 degrees the other way gives the same angle
    // with the axis pointing down.
    EXPECT_NEAR(glm::dot(glm::axis(wheel->transform().localRotation()), glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
    expectPose(localOf(driver->rightIkTarget), r3, "right at R3's start pose, untwisted");
    expectPose(world(driver->leftIkTarget), l5, "left at L5");
    EXPECT_FALSE(anim->getBool("leftOpen"));
    EXPECT_FALSE(anim->getBool("rightOpen"));
}

TEST_F(HandsTest, TheOpenHandBandsFollowTheSteeringAngle) {
    struct Band {
        float s;
        bool rightOpen, leftOpen;
    };
    // The borders at 60, 110 and 190 are each tried half a degree to either side, and for negative
    // angles the hands swap roles. One driver goes through the whole list, so the flags must also
    // come out right when the angle jumps from 190.5 to -59.5.
    for (const Band& b : {Band{59.5f, false, false}, Band{60.5f, true, false}, Band{109.5f, true, false},
                          Band{110.5f, false, true}, Band{189.5f, false, true}, Band{190.5f, false, false},
                          Band{-59.5f, false, false}, Band{-60.5f, false, true}, Band{-109.5f, false, true},
                          Band{-110.5f, true, false}, Band{-189.5f, true, false}, Band{-190.5f, false, false}}) {
        steerTo(b.s);
        EXPECT_EQ(anim->getBool("rightOpen"), b.rightOpen) << b.s;
        EXPECT_EQ(anim->getBool("leftOpen"), b.leftOpen) << b.s;
    }
}

TEST_F(HandsTest, SteeringLogsALineWhereTheHandsChangeStepsAndNoneWhileTheyKeepThem) {
    // Settles the driver and drains the unread lines, so that only those of the turn are counted.
    steerTo(0.0f);
    log.takeUnread();
    // A slow turn to full lock, a frame at each angle, as a touch wheel or tilt steers; then held there.
    for (int frame = 1; frame <= 360; ++frame) steerTo(static_cast<float>(frame));
    // Holding the wheel still must add nothing to the six lines.
    for (int frame = 0; frame < 60; ++frame) steerTo(360.0f);
    const auto lines = log.takeUnread();
    // One line each where a step starts or stops acting: just past 60, 90, 110, 150, 190 and 200 degrees.
    const float borders[] = {60.0f, 90.0f, 110.0f, 150.0f, 190.0f, 200.0f};
    ASSERT_EQ(lines.size(), std::size(borders));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].starts_with("steer angle = ")) << lines[i];
        const float angle = std::stof(lines[i].substr(14));
        EXPECT_GT(angle, borders[i]) << lines[i];
        // The turn advances one degree a frame, so a border is noticed at most one degree late,
        // such as 61 for 60. The extra 0.01 leaves room for rounding on the way through the axis.
        EXPECT_LE(angle, borders[i] + 1.01f) << lines[i];
    }
}

}  // namespace
