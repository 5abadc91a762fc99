#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Material.h"

namespace engine {

class SceneObject;

/// Where the driver sits and what they hold, in the vehicle's space.
struct DriverSeat {
    glm::vec3 hip{0.0f};
    glm::vec3 wheelCentre{0.0f, 0.5f, -0.45f};
    glm::quat wheelRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< the rim stands in this rotation's XY plane
    float wheelRadius = 0.19f;
};

/// A seated driver named "Driver" under `parent`: torso, neck, a helmeted head and two arms of two
/// segments, each a joint object whose mesh runs along its local -Z: "ShoulderL" > "ElbowL" > "HandL"
/// (and R). The arms start posed with the hands on the rim at ten to two; later poses move the joints.
SceneObject& buildSeatedDriver(SceneObject& parent, const DriverSeat& seat, const Material& suit);

/// Joint rotations that bend a two-segment arm from `shoulder` so its end reaches `target` (as close
/// as the arm's length allows), the elbow bending towards `hint`. World-independent: everything in the
/// arm's parent space. Returns the elbow position too.
struct ArmPose {
    glm::quat shoulder;
    glm::quat elbowLocal;  ///< relative to the shoulder joint
    glm::vec3 elbow;
};
ArmPose solveArm(glm::vec3 shoulder, glm::vec3 target, float upper, float fore, glm::vec3 hint);

}  // namespace engine
