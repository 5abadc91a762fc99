#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {

enum class IkGoal { LeftHand, RightHand };
enum class IkHint { LeftElbow, RightElbow };

/// Told once per animated frame, inside the animator's IK pass, to set this frame's goals and hints.
class AnimatorIkListener {
public:
    virtual ~AnimatorIkListener() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

/// The animator of a humanoid model: boolean parameters that pose bones (a hand opening), and an IK pass
/// for the arms. Each frame, after every Update, it puts the arm bones back in their resting pose, asks
/// the AnimatorIkListener components on its object for goals, then solves each arm as a two-bone chain
/// (shoulder, elbow, hand): the hand reaches its goal position as far as the position weight says, turns
/// to its goal rotation as far as the rotation weight says, and the elbow bends towards its hint as far
/// as the hint weight says. Goals and weights last one frame; a pass that sets none leaves the rest pose.
class HumanoidAnimator : public Component {
public:
    /// The bones of one arm; the hand is the chain's tip.
    struct Arm {
        ObjectRef upper, lower, hand;
    };
    Arm leftArm, rightArm;

    void setBool(std::string name, bool value);
    bool getBool(std::string_view name) const;
    /// While `parameter` is true, `bone` takes its resting local rotation turned by `turn`.
    void poseWhen(std::string parameter, ObjectRef bone, glm::quat turn);

    // For listeners, inside the IK pass.
    void SetIKPosition(IkGoal goal, glm::vec3 worldPosition);
    void SetIKRotation(IkGoal goal, glm::quat worldRotation);
    void SetIKPositionWeight(IkGoal goal, float weight);
    void SetIKRotationWeight(IkGoal goal, float weight);
    void SetIKHintPosition(IkHint hint, glm::vec3 worldPosition);
    void SetIKHintPositionWeight(IkHint hint, float weight);

    void Start() override;
    void LateUpdate() override;
    void inspect(InspectFields& out) const override;

private:
    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Hint {
        glm::vec3 position{0.0f};
        float weight = 0.0f;
    };
    struct BonePose {
        ObjectRef bone;
        glm::quat rest;
    };
    struct PoseRule {
        std::string parameter;
        ObjectRef bone;
        glm::quat turn;
    };

    void captureRest();
    void restoreRest();
    void applyParameters();
    void solve(const Arm& arm, const Goal& goal, const Hint& hint);

    std::map<std::string, bool, std::less<>> parameters_;
    std::vector<PoseRule> poses_;
    std::vector<BonePose> rest_;
    std::array<Goal, 2> goals_{};
    std::array<Hint, 2> hints_{};
};

}  // namespace engine
