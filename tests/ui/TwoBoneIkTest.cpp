/*
 * Checks the two-bone arm solver by itself, then the animator that poses an arm in a scene. The
 * solver tests pass in fixed shoulder, elbow and hand points and measure the joint and tip that
 * come back. The animator tests build an arm with the same bone lengths, let a listener hand over
 * goals and weights during the IK pass, run whole frames and then read world transforms. Goals and
 * parameters changed between frames are therefore checked after the next `frames` call.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ui/HumanoidAnimator.h"
#include "platform/ui/TwoBoneIk.h"
#include "tests/core/EngineFixture.h"

namespace {

using engine::solveTwoBone;

constexpr glm::vec3 kShoulder{0.0f, 1.5f, 0.0f};
constexpr glm::vec3 kElbow{0.0f, 1.2f, 0.0f};  // upper bone 0.3 down
constexpr glm::vec3 kHand{0.0f, 0.95f, 0.0f};  // lower bone 0.25 down

struct Reach {
    const char* name;
    glm::vec3 target;
    glm::vec3 expectedTip;
};

TEST(TwoBoneIk, TheTipReachesWhatItCanAndBothBonesKeepTheirLengths) {
    // Bones of 0.30 and 0.25 can put the tip from 0.05 to 0.55 away from the shoulder. A target
    // 2.0 ahead is cut to z = -0.55. A target on the shoulder gives no direction, so the expected
    // tip is 0.05 below it, at y = 1.45, along the resting arm.
    const Reach reaches[] = {
        {"in reach ahead", {0.0f, 1.3f, -0.4f}, {0.0f, 1.3f, -0.4f}},
        {"in reach across", {0.3f, 1.1f, -0.1f}, {0.3f, 1.1f, -0.1f}},
        {"out of reach: straight towards it", {0.0f, 1.5f, -2.0f}, {0.0f, 1.5f, -0.55f}},
        {"at the shoulder: folded as far as it goes", kShoulder, {0.0f, 1.45f, 0.0f}},
    };
    for (const Reach& r : reaches) {
        SCOPED_TRACE(r.name);
        glm::vec3 hint{0.0f, 1.0f, 0.5f};  // elbows back
        auto solved = solveTwoBone(kShoulder, kElbow, kHand, r.target, hint);
        EXPECT_NEAR(glm::distance(solved.tip, r.expectedTip), 0.0f, 2e-3f);
        EXPECT_NEAR(glm::distance(kShoulder, solved.joint), 0.30f, 1e-4f);
        EXPECT_NEAR(glm::distance(solved.joint, solved.tip), 0.25f, 1e-4f);
    }
}

TEST(TwoBoneIk, TheElbowBendsTowardsTheHint) {
    glm::vec3 target{0.0f, 1.3f, -0.4f};
    for (float side : {-1.0f, 1.0f}) {
        // The target is 0.447 away, which leaves the elbow about 0.159 off the line to it. The
        // limit of 0.15 thus demands that nearly the whole bend goes to the hint's side.
        glm::vec3 hint{side, 1.3f, -0.2f};
        auto solved = solveTwoBone(kShoulder, kElbow, kHand, target, hint);
        EXPECT_GT(solved.joint.x * side, 0.15f) << "side " << side;
    }
}

/// Pins the hand to a goal from the IK pass, with the weights the test sets.
class GoalSetter : public engine::Component, public engine::AnimatorIkListener {
public:
    engine::Handle<engine::HumanoidAnimator> anim;
    glm::vec3 goal{0.0f};
    glm::quat turn{1, 0, 0, 0};
    glm::vec3 hint{0.0f};
    float positionWeight = 1.0f, rotationWeight = 1.0f;
    bool active = true;
    void OnAnimatorIK(int) override {
        if (!active) return;
        anim->SetIKPosition(engine::IkGoal::RightHand, goal);
        anim->SetIKPositionWeight(engine::IkGoal::RightHand, positionWeight);
        anim->SetIKRotation(engine::IkGoal::RightHand, turn);
        anim->SetIKRotationWeight(engine::IkGoal::RightHand, rotationWeight);
        anim->SetIKHintPosition(engine::IkHint::RightElbow, hint);
        anim->SetIKHintPositionWeight(engine::IkHint::RightElbow, 1.0f);
    }
};

class HumanoidAnimatorTest : public enginetest::EngineFixture {
protected:
    engine::HumanoidAnimator* anim = nullptr;
    GoalSetter* setter = nullptr;
    engine::SceneObject *upper = nullptr, *lower = nullptr, *hand = nullptr, *finger = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        load([&](engine::Scene& s) {
            engine::SceneObject& body = s.createObject("Driver");
            upper = &body.createChild("RightUpperArm");
            upper->transform().setLocalPosition(kShoulder);
            lower = &upper->createChild("RightForearm");
            lower->transform().setLocalPosition(kElbow - kShoulder);
            hand = &lower->createChild("RightHand");
            // Offsets are relative to the parent joint, so with the body at the origin the resting
            // joints stand at the constants above.
            hand->transform().setLocalPosition(kHand - kElbow);
            finger = &hand->createChild("Fingers");
            anim = &body.addComponent<engine::HumanoidAnimator>();
            anim->rightArm = {*upper, *lower, *hand};
            anim->poseWhen("rightOpen", *finger, glm::angleAxis(1.0f, glm::vec3(1, 0, 0)));
            setter = &body.addComponent<GoalSetter>();
            setter->anim = *anim;
        });
    }
};

TEST_F(HumanoidAnimatorTest, TheIkPassPutsTheHandOnItsGoalAndTurnsItAsTheWeightsSay) {
    setter->goal = {0.2f, 1.25f, -0.35f};
    setter->turn = glm::angleAxis(0.8f, glm::normalize(glm::vec3(0, 1, 1)));
    setter->hint = {0.5f, 1.0f, 0.0f};
    frames(1);
    EXPECT_NEAR(glm::distance(hand->transform().position(), setter->goal), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is a match too.
    EXPECT_NEAR(std::fabs(glm::dot(hand->transform().rotation(), setter->turn)), 1.0f, 1e-5f);
    EXPECT_GT(lower->transform().position().x, 0.1f) << "the elbow goes out towards its hint";
    EXPECT_NEAR(glm::distance(upper->transform().position(), lower->transform().position()), 0.30f, 1e-4f);

    // The blend must start from the resting hand, not from last frame's result, which already sits
    // on the goal. Halfway between (0, 0.95, 0) and (0.2, 1.25, -0.35) is (0.1, 1.1, -0.175).
    setter->positionWeight = 0.5f;
    setter->rotationWeight = 0.0f;
    frames(1);
    EXPECT_NEAR(glm::distance(hand->transform().position(), (kHand + setter->goal) * 0.5f), 0.0f, 1e-4f)
        << "half the weight: halfway from the resting hand";
}

TEST_F(HumanoidAnimatorTest, WithoutGoalsTheArmRestsAndParametersPoseTheirBones) {
    setter->goal = {0.2f, 1.25f, -0.35f};
    frames(1);
    // The listener now sets nothing, so the goal and weights of the frame before must not carry
    // over.
    setter->active = false;
    anim->setBool("rightOpen", true);
    frames(1);
    EXPECT_NEAR(glm::distance(hand->transform().position(), kHand), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(finger->transform().localRotation()), 1.0f, 1e-4f);
    anim->setBool("rightOpen", false);
    frames(1);
    EXPECT_NEAR(glm::angle(finger->transform().localRotation()), 0.0f, 1e-3f) << "never wound up frame on frame";
}

// The first listener stays silent, so only the late one can move the hand. Two frames run
// beforehand, so a listener list gathered once at the start would miss it.
TEST_F(HumanoidAnimatorTest, AListenerAddedAfterTheFirstFramesIsAskedToo) {
    setter->active = false;
    frames(2);
    auto& late = setter->object().addComponent<GoalSetter>();
    late.anim = *anim;
    late.goal = {0.2f, 1.25f, -0.35f};
    late.rotationWeight = 0.0f;
    frames(1);
    EXPECT_NEAR(glm::distance(hand->transform().position(), late.goal), 0.0f, 1e-4f);
}

}  // namespace
