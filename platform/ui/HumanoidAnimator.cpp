/*
 * Poses a humanoid's bones once per frame in LateUpdate. Start records the resting local
 * rotations; each pass then clears the goals, restores the rest, applies the turns of the true
 * parameters, lets listeners set goals through the SetIK calls, and solves both arms. Goals set
 * outside the listener callback are therefore wiped before they are used, whereas parameters
 * persist until changed.
 */
#include "platform/ui/HumanoidAnimator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/ui/TwoBoneIk.h"

namespace engine {

namespace {

float unit(float weight) {
    return std::clamp(weight, 0.0f, 1.0f);
}

/// The shortest turn that takes direction `from` onto direction `to`.
glm::quat turnBetween(glm::vec3 from, glm::vec3 to) {
    float lf = glm::length(from), lt = glm::length(to);
    // Without a direction on either side there is nothing to turn, so the identity is returned.
    if (lf < 1e-6f || lt < 1e-6f) return {1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 f = from / lf, t = to / lt;
    float cosine = glm::dot(f, t);
    // For opposite directions the formula below shrinks to a zero quaternion. Any square axis
    // serves for the half turn; the helper vector is chosen not to lie along `f`, which keeps the
    // cross product away from zero.
    if (cosine < -0.999999f) {
        glm::vec3 axis = glm::cross(f, std::fabs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    glm::vec3 axis = glm::cross(f, t);
    // Normalising (1 + cosine, cross) halves the angle as a quaternion needs: for a right angle,
    // (1, axis) becomes (0.707, 0.707 axis), a turn of 90 degrees.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void HumanoidAnimator::setBool(std::string name, bool value) {
    parameters_[std::move(name)] = value;
}

bool HumanoidAnimator::getBool(std::string_view name) const {
    auto it = parameters_.find(name);
    // A parameter that was never set reads as false.
    return it != parameters_.end() && it->second;
}

// Rules must be added before Start: a bone outside the arms added later has no recorded rest, so
// its turn would pile up frame after frame.
void HumanoidAnimator::poseWhen(std::string parameter, ObjectRef bone, glm::quat turn) {
    poses_.push_back({std::move(parameter), std::move(bone), turn});
}

void HumanoidAnimator::SetIKPosition(IkGoal goal, glm::vec3 worldPosition) {
    goals_[static_cast<std::size_t>(goal)].position = worldPosition;
}
void HumanoidAnimator::SetIKRotation(IkGoal goal, glm::quat worldRotation) {
    goals_[static_cast<std::size_t>(goal)].rotation = worldRotation;
}
void HumanoidAnimator::SetIKPositionWeight(IkGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].positionWeight = unit(weight);
}
void HumanoidAnimator::SetIKRotationWeight(IkGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].rotationWeight = unit(weight);
}
void HumanoidAnimator::SetIKHintPosition(IkHint hint, glm::vec3 worldPosition) {
    hints_[static_cast<std::size_t>(hint)].position = worldPosition;
}
void HumanoidAnimator::SetIKHintPositionWeight(IkHint hint, float weight) {
    hints_[static_cast<std::size_t>(hint)].weight = unit(weight);
}

void HumanoidAnimator::Start() {
    captureRest();
}

void HumanoidAnimator::captureRest() {
    rest_.clear();
    for (const Arm* arm : {&leftArm, &rightArm})
        for (const ObjectRef* bone : {&arm->upper, &arm->lower, &arm->hand})
            if (*bone) rest_.push_back({*bone, (*bone)->transform().localRotation()});
    // A bone may be recorded twice, which is harmless as both entries hold the same rotation.
    for (const PoseRule& rule : poses_)
        if (rule.bone) rest_.push_back({rule.bone, rule.bone->transform().localRotation()});
}

void HumanoidAnimator::restoreRest() {
    for (const BonePose& pose : rest_)
        if (pose.bone) pose.bone->transform().setLocalRotation(pose.rest);
}

void HumanoidAnimator::applyParameters() {
    for (const PoseRule& rule : poses_) {
        if (!rule.bone || !getBool(rule.parameter)) continue;
        Transform& t = rule.bone->transform();
        // Multiplied on the right, the turn acts in the bone's own axes; several true rules on one
        // bone add up in the order they were added.
        t.setLocalRotation(t.localRotation() * rule.turn);
    }
}

void HumanoidAnimator::LateUpdate() {
    // The goals of the last pass are spent; a listener sets this frame's.
    goals_ = {};
    hints_ = {};
    restoreRest();
    applyParameters();
    object().forEachComponent<AnimatorIkListener>([](AnimatorIkListener& listener) {
        if (dynamic_cast<Component&>(listener).isActiveAndEnabled()) listener.OnAnimatorIK(0);
    });
    // Slots follow the enum order, left 0 and right 1, for goals and hints alike.
    solve(leftArm, goals_[0], hints_[0]);
    solve(rightArm, goals_[1], hints_[1]);
}

void HumanoidAnimator::solve(const Arm& arm, const Goal& goal, const Hint& hint) {
    if (!arm.upper || !arm.lower || !arm.hand) return;
    Transform& upper = arm.upper->transform();
    Transform& lower = arm.lower->transform();
    Transform& hand = arm.hand->transform();
    // At zero weight the arm keeps its pose, and a hint alone does not move it.
    if (goal.positionWeight > 0.0f) {
        glm::vec3 root = upper.position(), joint = lower.position(), tip = hand.position();
        // The weight moves the target, not the angles: 0.25 aims a quarter of the way from the
        // posed hand to the goal.
        glm::vec3 target = glm::mix(tip, goal.position, goal.positionWeight);
        glm::vec3 bend = glm::mix(joint, hint.position, hint.weight);
        TwoBoneSolution solved = solveTwoBone(root, joint, tip, target, bend);
        // Both directions are in world space, so the turn goes to the left of the world rotation.
        upper.setRotation(turnBetween(joint - root, solved.joint - root) * upper.rotation());
        // The upper bone carried the lower one; turn it from where it now points.
        glm::vec3 elbow = lower.position();
        lower.setRotation(turnBetween(hand.position() - elbow, solved.tip - elbow) * lower.rotation());
    }
    // Done last, since turning the arm bones carries the hand along and would spoil a rotation set
    // earlier.
    if (goal.rotationWeight > 0.0f)
        hand.setRotation(glm::slerp(hand.rotation(), goal.rotation, goal.rotationWeight));
}

void HumanoidAnimator::inspect(InspectFields& out) const {
    for (const auto& [name, value] : parameters_) out.emplace_back(name, value ? "1" : "0");
}

}  // namespace engine
