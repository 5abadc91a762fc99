#include "scenes/DriverModel.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "pickup/scripts/hands.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/HumanoidAnimator.h"

using engine::Material;
using engine::MeshDesc;
using engine::MeshShape;
using engine::SceneObject;

namespace {

const Material kSkin{{0.86f, 0.66f, 0.52f, 1.0f}};
const Material kJacket{{0.16f, 0.24f, 0.42f, 1.0f}};
const Material kWheel{{0.07f, 0.07f, 0.08f, 1.0f}, {0.0f, 0.0f, 0.0f}, false, engine::Surface::Rubber};
const Material kHub{{0.75f, 0.76f, 0.78f, 1.0f}, {0.0f, 0.0f, 0.0f}, false, engine::Surface::Metal};

// Metres, for a driver of average build.
constexpr float kUpperArm = 0.31f;
constexpr float kForearm = 0.30f;
constexpr float kRimRadius = 0.18f;
// Where things sit from the eyes.
constexpr glm::vec3 kWheelFromEye{0.0f, -0.23f, -0.46f};
constexpr glm::vec3 kShoulderFromEye{0.19f, -0.17f, -0.03f};
constexpr glm::vec3 kElbowHintFromEye{0.45f, -0.5f, -0.1f};
constexpr float kLift = 0.06f;  // an open hand's distance off the rim

SceneObject& part(SceneObject& parent, const std::string& name, glm::vec3 at, glm::quat turn = {1, 0, 0, 0}) {
    SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(turn);
    return o;
}

void look(SceneObject& o, MeshDesc mesh, const Material& material) {
    o.addComponent<engine::MeshRenderer>(mesh, material);
}

glm::quat aboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

// Limbs are seen up close in the driver view: round, in a dozen sides, with a ball at each joint so a
// bent elbow shows no seam.
constexpr int kLimbSides = 12;

MeshDesc roundLimb(float length, float radius) { return {MeshShape::Cylinder, {1.0f, length, 1.0f}, radius, 0.2f, 360.0f, kLimbSides}; }
MeshDesc ball(float radius) { return {MeshShape::Sphere, {1, 1, 1}, radius, 0.2f, 360.0f, kLimbSides}; }

/// A round part squashed to `shape` (scale per axis), for the palm and the fingers.
void rounded(SceneObject& parent, const std::string& name, glm::vec3 at, float radius, glm::vec3 shape) {
    SceneObject& o = part(parent, name, at);
    o.transform().setLocalScale(shape);
    look(o, ball(radius), kSkin);
}

/// A bone whose own -Y runs along it, `length` long, with its look hanging off it and a ball at its root.
SceneObject& bone(SceneObject& parent, const std::string& name, glm::vec3 at, glm::quat turn, float length,
                  float radius, const Material& material) {
    SceneObject& b = part(parent, name, at, turn);
    look(part(b, "Look", {0.0f, -length * 0.5f, 0.0f}), roundLimb(length, radius), material);
    look(part(b, "Joint", {0.0f, 0.0f, 0.0f}), ball(radius * 1.08f), material);
    return b;
}

struct Arm {
    SceneObject *upper, *lower, *hand, *fingers;
};

/// One arm hanging from `shoulder`, bent a little forward at rest; `side` is -1 left, +1 right.
Arm arm(SceneObject& driver, const char* side, glm::vec3 shoulder) {
    std::string s = side;
    SceneObject& upper = bone(driver, s + "UpperArm", shoulder, aboutX(40.0f), kUpperArm, 0.045f, kJacket);
    SceneObject& lower = bone(upper, s + "Forearm", {0.0f, -kUpperArm, 0.0f}, aboutX(50.0f), kForearm, 0.037f, kJacket);
    SceneObject& hand = part(lower, s + "Hand", {0.0f, -kForearm, 0.0f});
    rounded(hand, "Palm", {0.0f, -0.035f, 0.0f}, 0.045f, {0.95f, 0.9f, 0.62f});
    SceneObject& fingers = part(hand, "Fingers", {0.0f, -0.065f, 0.0f});
    rounded(fingers, "Look", {0.0f, -0.028f, 0.0f}, 0.042f, {0.95f, 0.7f, 0.55f});
    return {&upper, &lower, &hand, &fingers};
}

/// A key pose on the rim at `clock` degrees clockwise from twelve o'clock as the driver sees it, `lift`
/// metres off it towards the driver, turned with the rim.
engine::ObjectRef rimPose(SceneObject& poses, const std::string& name, float clock, float lift = 0.0f) {
    float a = glm::radians(clock);
    // The column's frame: +Y towards the driver, +X right, -Z up the wheel's face.
    glm::vec3 at{kRimRadius * std::sin(a), lift, -kRimRadius * std::cos(a)};
    return part(poses, name, at, glm::angleAxis(-a, glm::vec3(0, 1, 0)));
}

void wheelModel(SceneObject& wheel) {
    look(part(wheel, "Rim", {0, 0, 0}, aboutX(90.0f)), {MeshShape::Ring, {1, 1, 1}, kRimRadius, 0.028f}, kWheel);
    look(part(wheel, "Spoke", {0, 0, 0}), {MeshShape::Box, {2.0f * kRimRadius, 0.02f, 0.035f}}, kWheel);
    look(part(wheel, "LowerSpoke", {0, 0, kRimRadius * 0.5f}), {MeshShape::Box, {0.035f, 0.02f, kRimRadius}}, kWheel);
    look(part(wheel, "Hub", {0, 0, 0}), {MeshShape::Cylinder, {1.0f, 0.045f, 1.0f}, 0.055f}, kHub);
}

}  // namespace

SceneObject& addDriver(SceneObject& vehicle, glm::vec3 eye) {
    // Built inactive, so nothing starts before every reference is in place.
    SceneObject& driver = vehicle.createChild("Driver", false);
    driver.transform().setLocalPosition(eye);
    // Head and torso hide in the driver view, where the camera sits at the eyes; arms and wheel stay.
    SceneObject& body = part(driver, "Body", {0.0f, 0.0f, 0.0f});
    // Seen only over an open tub from the chase camera, where 16 sides look round: 224 triangles, not 960.
    look(part(body, "Head", {0.0f, 0.0f, 0.13f}), {MeshShape::Sphere, {1, 1, 1}, 0.1f, 0.2f, 360.0f, 16}, kSkin);
    look(part(body, "Torso", {0.0f, -0.42f, 0.14f}), {MeshShape::Box, {0.4f, 0.5f, 0.22f}}, kJacket);

    // The column leans back towards the driver, so the wheel's face looks up at them.
    SceneObject& column = part(driver, "SteeringColumn", kWheelFromEye, aboutX(65.8f));
    SceneObject& wheel = part(column, "SteeringWheel", {0, 0, 0});
    wheelModel(wheel);

    glm::vec3 mirror{-1.0f, 1.0f, 1.0f};
    Arm left = arm(driver, "Left", kShoulderFromEye * mirror);
    Arm right = arm(driver, "Right", kShoulderFromEye);

    auto& anim = driver.addComponent<engine::HumanoidAnimator>();
    anim.leftArm = {*left.upper, *left.lower, *left.hand};
    anim.rightArm = {*right.upper, *right.lower, *right.hand};
    // An open hand straightens its fingers off the rim.
    anim.poseWhen("leftOpen", *left.fingers, aboutX(-55.0f));
    anim.poseWhen("rightOpen", *right.fingers, aboutX(-55.0f));

    auto& h = driver.addComponent<hands>();
    h.steeringWheel = wheel;
    SceneObject& poses = part(column, "HandPoses", {0, 0, 0});
    // Turning right the right hand lets go (R2), crosses over and grips high on the left (R3) while the
    // left hand pushes up over the top (L4, L5); turning left mirrors it.
    h.rightIkTarget = rimPose(poses, "R1", 75.0f);
    h.rightIkTarget2 = rimPose(poses, "R2", 95.0f, kLift);
    h.rightIkTarget3 = rimPose(poses, "R3", 345.0f);
    h.rightIkTarget4 = rimPose(poses, "R4", 30.0f, kLift);
    h.rightIkTarget5 = rimPose(poses, "R5", 355.0f);
    h.leftIkTarget = rimPose(poses, "L1", -75.0f);
    h.leftIkTarget2 = rimPose(poses, "L2", -95.0f, kLift);
    h.leftIkTarget3 = rimPose(poses, "L3", 15.0f);
    h.leftIkTarget4 = rimPose(poses, "L4", -30.0f, kLift);
    h.leftIkTarget5 = rimPose(poses, "L5", 5.0f);
    h.hintLeft = part(driver, "HintLeft", kElbowHintFromEye * mirror);
    h.hintRight = part(driver, "HintRight", kElbowHintFromEye);

    driver.setActive(true);
    return driver;
}
