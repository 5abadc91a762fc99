#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/HumanoidAnimator.h"

/// The driver's hands on the steering wheel. Every frame it turns the wheel model by the "Horizontal"
/// axis and walks each hand's goal (R1, L1) through key poses placed around the rim, so the hands let go
/// and grip again at fixed steering angles, hand over hand; "rightOpen" and "leftOpen" tell the animator
/// while a hand is open. In the animator's IK pass it pins both hands to their goals and both elbows to
/// their hints.
class hands : public engine::Component, public engine::AnimatorIkListener {
public:
    engine::Handle<engine::HumanoidAnimator> anim;
    float ikWeightLeft1 = 1.0f;
    float ikWeightRight1 = 1.0f;
    engine::ObjectRef steeringWheel;
    engine::ObjectRef leftIkTarget, leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5;
    engine::ObjectRef rightIkTarget, rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5;
    engine::ObjectRef hintLeft, hintRight;
    /// Degrees, within -340..340.
    float steerangle = 0.0f;
    float rightHandAngle = 0.0f;
    float leftHandAngle = 0.0f;
    glm::quat rightHandDefaulRot{1, 0, 0, 0}, leftHandDefaulRot{1, 0, 0, 0};
    glm::vec3 rightHandDefaultPos{0.0f}, leftHandDefaultPos{0.0f};
    glm::quat rightHandDefaulRot3{1, 0, 0, 0}, leftHandDefaulRot3{1, 0, 0, 0};
    glm::vec3 rightHandDefaultPos3{0.0f}, leftHandDefaultPos3{0.0f};
    glm::quat rightHandDefaulRot5{1, 0, 0, 0}, leftHandDefaulRot5{1, 0, 0, 0};
    glm::vec3 rightHandDefaultPos5{0.0f}, leftHandDefaultPos5{0.0f};

    /// The rotation of Euler angles in degrees, turned about z, then x, then y.
    static glm::quat euler(float x, float y, float z);

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;
    void inspect(engine::InspectFields& out) const override;

private:
    /// Which stretch of the wheel's travel the angle `s` is in, counted from the centre: the same number
    /// for every angle at which the hands follow the same steps. -6 .. 6.
    static int stretchOf(float s);
    void rightHand(float s);
    void leftHand(float s);

    /// Which of the hand-over-hand stretches the wheel was in at the last line (see stretchOf).
    int loggedStretch_ = 0;
    bool logged_ = false;
    std::string logLine_;  // kept between frames so that the line is built in place
};
