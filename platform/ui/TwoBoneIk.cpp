#include "platform/ui/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

/// Any unit vector square to `axis`, for a bend plane nothing else decides.
glm::vec3 anyPerpendicular(glm::vec3 axis) {
    glm::vec3 other = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

TwoBoneSolution solveTwoBone(glm::vec3 root, glm::vec3 joint, glm::vec3 tip, glm::vec3 target, glm::vec3 bendToward) {
    float upper = glm::length(joint - root);
    float lower = glm::length(tip - joint);
    glm::vec3 toTarget = target - root;
    float reach = glm::length(toTarget);
    if (upper < kTiny || lower < kTiny) return {joint, tip};
    glm::vec3 along = reach > kTiny ? toTarget / reach : glm::normalize(tip - root + glm::vec3(kTiny));
    // Kept a hair inside both limits, where the bend direction is still defined.
    float shortest = std::fabs(upper - lower) + 1e-4f;
    float longest = upper + lower - 1e-4f;
    float distance = std::clamp(reach, shortest, std::max(shortest, longest));

    glm::vec3 bend = bendToward - root;
    bend -= along * glm::dot(bend, along);
    if (glm::length(bend) < kTiny) {
        bend = joint - root;
        bend -= along * glm::dot(bend, along);
    }
    glm::vec3 side = glm::length(bend) < kTiny ? anyPerpendicular(along) : glm::normalize(bend);

    // The law of cosines gives the shoulder's angle between the target line and the upper bone.
    float cosShoulder = std::clamp((upper * upper + distance * distance - lower * lower) / (2.0f * upper * distance),
                                   -1.0f, 1.0f);
    float sinShoulder = std::sqrt(1.0f - cosShoulder * cosShoulder);
    glm::vec3 newJoint = root + along * (upper * cosShoulder) + side * (upper * sinShoulder);
    return {newJoint, root + along * distance};
}

}  // namespace engine
