/*
 * Builds a driver out of simple shapes and poses both arms so the hands meet the steering wheel's
 * rim. The seat is given in the vehicle's space, but the body and arms are laid out from the hip,
 * so rim points are shifted by the hip before the arms are solved. solveArm turns a shoulder and a
 * target into joint rotations, and buildArm hangs the shoulder, elbow and hand objects in a chain
 * that uses them.
 */
#include "platform/vehiclelook/SeatedDriver.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/TwoBoneIk.h"
#include "platform/vehiclelook/ModelParts.h"

namespace engine {

namespace {

// These lengths, in the same units as the seat, feed both the solver and the meshes; if the two
// differed, the hands would miss the rim. Together they reach 0.57, and the default seat needs
// about 0.46, so the elbows stay bent.
constexpr float kUpperArm = 0.29f;
constexpr float kForeArm = 0.28f;

const Material kSkin{{0.93f, 0.72f, 0.58f, 1.0f}};
const Material kHelmet{{0.95f, 0.95f, 0.97f, 1.0f}, {}, false, Surface::Paint};
const Material kVisor{{0.05f, 0.07f, 0.10f, 1.0f}, {}, false, Surface::Glass};
const Material kGlove{{0.12f, 0.12f, 0.14f, 1.0f}};

// The driver is seen through dark glass or over an open tub's rim, small and mostly hidden: coarse
// shapes read as well as fine ones there, and their shadows fall inside the car's.
constexpr int kLimbSides = 6;
constexpr int kJointSegments = 6;
constexpr int kHeadSegments = 12;  // the helmet shows over an open tub
constexpr int kTorsoSegments = 8;

// Turns local -Z onto the direction, which must not be zero. Close to vertical the up vector
// switches to Z, because an up parallel to the view direction leaves the rotation undefined.
glm::quat facing(glm::vec3 direction) {
    glm::vec3 up = std::abs(direction.y) > 0.98f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAt(glm::normalize(direction), up);
}

void buildArm(SceneObject& driver, const char* side, glm::vec3 shoulder, glm::vec3 target, glm::vec3 hint,
              const Material& suit) {
    ArmPose pose = solveArm(shoulder, target, kUpperArm, kForeArm, hint);
    SceneObject& shoulderJoint = driver.createChild(std::string("Shoulder") + side);
    shoulderJoint.transform().setLocalPosition(shoulder);
    shoulderJoint.transform().setLocalRotation(pose.shoulder);
    MeshBuilder upper;
    appendTube(upper, {0, 0, 0}, {0, 0, -kUpperArm}, 0.055f, kLimbSides);
    appendEllipsoid(upper, {0, 0, 0}, glm::vec3(0.065f), kJointSegments);
    showParts(shoulderJoint, upper, suit, Shadow::None);

    // The elbow sits where the upper arm's tube ends, as a child of the shoulder, so turning the
    // shoulder carries the forearm and hand along.
    SceneObject& elbowJoint = shoulderJoint.createChild(std::string("Elbow") + side);
    elbowJoint.transform().setLocalPosition({0, 0, -kUpperArm});
    elbowJoint.transform().setLocalRotation(pose.elbowLocal);
    MeshBuilder fore;
    appendTube(fore, {0, 0, 0}, {0, 0, -kForeArm}, 0.045f, kLimbSides);
    appendEllipsoid(fore, {0, 0, 0}, glm::vec3(0.052f), kJointSegments);
    showParts(elbowJoint, fore, suit, Shadow::None);

    SceneObject& handJoint = elbowJoint.createChild(std::string("Hand") + side);
    handJoint.transform().setLocalPosition({0, 0, -kForeArm});
    MeshBuilder hand;
    appendEllipsoid(hand, {0, 0, -0.03f}, {0.04f, 0.045f, 0.055f}, kJointSegments);
    showParts(handJoint, hand, kGlove, Shadow::None);
}

}  // namespace

ArmPose solveArm(glm::vec3 shoulder, glm::vec3 target, float upper, float fore, glm::vec3 hint) {
    // The arm starts hanging straight down, so a hint along the reach still bends the elbow downwards.
    glm::vec3 hanging = shoulder - glm::vec3(0.0f, upper, 0.0f);
    // The hint is an offset from the shoulder, so it is added to the shoulder to give the solver a
    // point.
    TwoBoneSolution solved =
        solveTwoBone(shoulder, hanging, hanging - glm::vec3(0.0f, fore, 0.0f), target, shoulder + hint);
    glm::quat shoulderRotation = facing(solved.joint - shoulder);
    glm::quat elbowRotation = facing(solved.tip - solved.joint);
    // The elbow's rotation was found in the arm's parent space; taking the shoulder's out leaves
    // the part that the joint hierarchy multiplies back in.
    return {shoulderRotation, glm::inverse(shoulderRotation) * elbowRotation, solved.joint};
}

SceneObject& buildSeatedDriver(SceneObject& parent, const DriverSeat& seat, const Material& suit) {
    SceneObject& driver = parent.createChild("Driver");
    driver.transform().setLocalPosition(seat.hip);
    MeshBuilder body;
    // The torso spans y 0 to 0.60 above the hip; the neck starts at 0.55 and the head's underside
    // is at 0.62, so they overlap without gaps.
    appendEllipsoid(body, {0, 0.30f, 0.02f}, {0.19f, 0.30f, 0.13f}, kTorsoSegments);
    appendTube(body, {0, 0.55f, 0.0f}, {0, 0.66f, 0.0f}, 0.05f, kLimbSides);
    showParts(driver, body, suit, Shadow::None);
    MeshBuilder skin;
    appendEllipsoid(skin, {0, 0.72f, -0.01f}, {0.085f, 0.1f, 0.09f}, kJointSegments);
    SceneObject& head = driver.createChild("Head");
    showParts(head, skin, kSkin, Shadow::None);
    MeshBuilder helmet;
    appendEllipsoid(helmet, {0, 0.76f, 0.01f}, {0.12f, 0.12f, 0.13f}, kHeadSegments);
    showParts(head, helmet, kHelmet, Shadow::None);
    MeshBuilder visor;
    // Its front reaches z -0.135 against the helmet's -0.12, so the glass shows in front of the
    // shell.
    appendEllipsoid(visor, {0, 0.745f, -0.045f}, {0.1f, 0.045f, 0.09f}, kJointSegments);
    showParts(head, visor, kVisor, Shadow::None);

    for (float s : {-1.0f, 1.0f}) {
        float rimAngle = glm::radians(60.0f) * s;  // ten to two
        // The angle runs from the rim's top: at 60 degrees and radius 0.19 the hand is about 0.165
        // to the side and 0.095 up, before the wheel's own rotation.
        glm::vec3 onRim = seat.wheelRotation * glm::vec3(std::sin(rimAngle), std::cos(rimAngle), 0) * seat.wheelRadius;
        glm::vec3 target = seat.wheelCentre + onRim - seat.hip;
        buildArm(driver, s < 0 ? "L" : "R", {s * 0.2f, 0.5f, 0.0f}, target, {s, -1.0f, 0.3f}, suit);
    }
    return driver;
}

}  // namespace engine
