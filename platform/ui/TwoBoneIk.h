#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// Where the middle joint and the tip of a two-bone chain (shoulder, elbow, hand) go so that the tip
/// reaches `target`, keeping both bone lengths. The chain bends in the plane through the root, the
/// target and `bendToward` (an elbow hint); a target out of reach straightens the chain towards it, and
/// one closer than the bones allow folds it as far as they go.
struct TwoBoneSolution {
    glm::vec3 joint;
    glm::vec3 tip;
};

TwoBoneSolution solveTwoBone(glm::vec3 root, glm::vec3 joint, glm::vec3 tip, glm::vec3 target, glm::vec3 bendToward);

}  // namespace engine
