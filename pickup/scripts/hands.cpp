/*
 * Poses both hand goals afresh from the steering axis on each Update, then gives them to the
 * animator's IK pass. Start saves resting local poses first, because Update overwrites some of
 * those same objects. rightHand and leftHand put the angle through a chain of tests in which a
 * later step overrides an earlier one, so the order of the ifs is part of the result. OnAnimatorIK
 * only reads the goals Update left behind. The angles in those ifs are also listed in stretchOf,
 * so the two must change together.
 */
#include "pickup/scripts/hands.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace {

using engine::ObjectRef;

/// Puts `moved` on the way from `from` to `to`, `t` of the way (kept within 0..1).
void moveTowards(const ObjectRef& moved, const ObjectRef& from, const ObjectRef& to, float t) {
    // Callers pass a step's raw progress, which runs past 1 once the step is over; the clamp then
    // holds the goal at `to`, and glm::lerp for quaternions accepts only 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    // Both poses are copied out before anything is set, since `moved` is often the same object as
    // `from`.
    glm::vec3 a = from->transform().position(), b = to->transform().position();
    glm::quat ra = from->transform().rotation(), rb = to->transform().rotation();
    moved->transform().setPosition(a + (b - a) * t);
    // The short way round, as a normalised linear blend does.
    if (glm::dot(ra, rb) < 0.0f) rb = -rb;
    moved->transform().setRotation(glm::normalize(glm::lerp(ra, rb, t)));
}

void setLocal(const ObjectRef& target, glm::quat rotation, glm::vec3 position) {
    // Relative to the target's parent, whereas moveTowards blends in world space.
    target->transform().setLocalRotation(rotation);
    target->transform().setLocalPosition(position);
}

}  // namespace

glm::quat hands::euler(float x, float y, float z) {
    // The rightmost factor acts first, so the z turn stands last in the product.
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

void hands::Start() {
    anim = object().getComponent<engine::HumanoidAnimator>();
    auto keep = [](const ObjectRef& pose, glm::quat& rotation, glm::vec3& position) {
        rotation = pose->transform().localRotation();
        position = pose->transform().localPosition();
    };
    // Update moves goals 1 and 5, so their resting poses have to be taken before it first runs;
    // taken later, the offsets would add to an already moved pose.
    keep(rightIkTarget, rightHandDefaulRot, rightHandDefaultPos);
    keep(leftIkTarget, leftHandDefaulRot, leftHandDefaultPos);
    keep(rightIkTarget3, rightHandDefaulRot3, rightHandDefaultPos3);
    keep(leftIkTarget3, leftHandDefaulRot3, leftHandDefaultPos3);
    keep(rightIkTarget5, rightHandDefaulRot5, rightHandDefaultPos5);
    keep(leftIkTarget5, leftHandDefaulRot5, leftHandDefaultPos5);
}

int hands::stretchOf(float s) {
    // The angles at which a step of the right or the left hand starts or stops acting (one side mirrors
    // the other), from the centre out.
    static constexpr float kBorders[] = {60.0f, 90.0f, 110.0f, 150.0f, 190.0f, 200.0f};
    int stretch = 0;
    // Each border passed counts one step outwards, with the sign of the side: 100 passes 60 and 90
    // and gives 2, -160 passes four and gives -4. The comparisons are strict like those in
    // rightHand and leftHand, so exactly 60 still gives 0.
    for (const float border : kBorders) stretch += (s > border ? 1 : 0) - (s < -border ? 1 : 0);
    return stretch;
}

void hands::Update() {
    const engine::Input* input = engine().find<engine::Input>();
    // Without an input the axis reads 0, which centres the wheel and the hands.
    float axis = input ? input->axis("Horizontal") : 0.0f;
    steerangle = axis * 360.0f;
    steeringWheel->transform().setLocalRotation(euler(0.0f, axis * 100.0f, 0.0f));
    // An analog wheel moves a little every frame, so a line per new angle is a line per frame. The
    // hands only change what they do where a hand lets go or grips again: a line when the wheel enters
    // another stretch between those angles tells the same story.
    if (const int stretch = stretchOf(steerangle); !logged_ || stretch != loggedStretch_) {
        logLine_.assign("steer angle = ");
        logLine_ += engine::formatShortest(steerangle);
        engine().log().write(logLine_);
        loggedStretch_ = stretch;
        logged_ = true;
    }
    // At 340 either way the hand gripping at its fifth pose has just reached its full 60 degrees
    // of turn (340 - 280). The line above logs the angle before this limit.
    steerangle = std::clamp(steerangle, -340.0f, 340.0f);
    rightHand(steerangle);
    leftHand(steerangle);
}

void hands::rightHand(float s) {
    // How far the gripping hand has turned with the wheel. From the first grip it grows from 0 at
    // -40 to 60 at -100; below -190 it starts over for the grip at R5, from 0 at -280 to 60 at
    // -340.
    float r = std::clamp(s < -190.0f ? -s - 280.0f : -40.0f - s, 0.0f, 60.0f);
    rightHandAngle = r;
    // Starting from the saved pose every frame keeps the blends below from piling up, as they use
    // the goal itself as their start.
    setLocal(rightIkTarget, rightHandDefaulRot * euler(-r, 0.0f, r / 2.0f),
             rightHandDefaultPos + glm::vec3(-0.0013f * r, 0.0f, 0.0f));

    // Turning right: the hand lets go, lifts to R2 and takes the rim again over at R3.
    if (s > 60.0f) {
        // Progress is 0 at 60 and 1 at 90; at 75 the hand is halfway to R2.
        moveTowards(rightIkTarget, rightIkTarget, rightIkTarget2, s / 30.0f - 2.0f);
        anim->setBool("rightOpen", true);
    } else {
        anim->setBool("rightOpen", false);
    }
    if (s > 90.0f) moveTowards(rightIkTarget, rightIkTarget2, rightIkTarget3, s / 30.0f - 3.0f);
    if (s > 110.0f) {
        // Overrides the true set above, so turning right the hand is open only from above 60 up to
        // 110.
        anim->setBool("rightOpen", false);
        // Holds the hand at R3 turned back by the full 60 degrees. This equals the r2 = -60 pose
        // used just past 200 (-0.0013 * -60 = 0.078), so the hand does not jump there.
        setLocal(rightIkTarget, rightIkTarget3->transform().localRotation() * euler(-60.0f, 0.0f, 30.0f),
                 rightIkTarget3->transform().localPosition() + glm::vec3(0.0f, 0.0f, 0.078f));
    }
    // Turning left: it slides round through R4 to R5 and grips there.
    if (s < -110.0f) {
        anim->setBool("rightOpen", true);
        moveTowards(rightIkTarget, rightIkTarget, rightIkTarget4, s / -50.0f - 2.0f);
    }
    // The blend to R4 has reached 1 by -150, so this one starts from R4: 0 at -150, 0.8 at -190
    // and 1 from -200 on.
    if (s < -150.0f) moveTowards(rightIkTarget, rightIkTarget, rightIkTarget5, s / -50.0f - 3.0f);
    if (s < -190.0f) {
        anim->setBool("rightOpen", false);
        setLocal(rightIkTarget5, rightHandDefaulRot5 * euler(-r, 0.0f, r / 2.0f),
                 rightHandDefaultPos5 + glm::vec3(0.0f, 0.0f, -0.0016f * r));
    }
    if (s > 200.0f) {
        // Runs from -60 at 200 to 0 at 260, where the hand reaches R3's resting pose and stays.
        float r2 = std::clamp(s - 260.0f, -60.0f, 0.0f);
        rightHandAngle = r2;
        setLocal(rightIkTarget, rightHandDefaulRot3 * euler(r2, 0.0f, -r2 / 2.0f),
                 rightHandDefaultPos3 + glm::vec3(0.0f, 0.0f, -0.0013f * r2));
    }
}

void hands::leftHand(float s) {
    // The mirror of rightHand: angles change sign, as do the z turn and the sideways shift, while
    // the x tilt and the z shift of the goal keep theirs. A change to one hand needs its mirrored
    // change in the other.
    float l = std::clamp(s > 190.0f ? s - 280.0f : s - 40.0f, 0.0f, 60.0f);
    leftHandAngle = l;
    setLocal(leftIkTarget, leftHandDefaulRot * euler(-l, 0.0f, -l / 2.0f),
             leftHandDefaultPos + glm::vec3(0.0013f * l, 0.0f, 0.0f));

    if (s < -60.0f) {
        moveTowards(leftIkTarget, leftIkTarget, leftIkTarget2, s / -30.0f - 2.0f);
        anim->setBool("leftOpen", true);
    } else {
        anim->setBool("leftOpen", false);
    }
    if (s < -90.0f) moveTowards(leftIkTarget, leftIkTarget2, leftIkTarget3, s / -30.0f - 3.0f);
    if (s < -110.0f) {
        anim->setBool("leftOpen", false);
        setLocal(leftIkTarget, leftIkTarget3->transform().localRotation() * euler(-60.0f, 0.0f, -30.0f),
                 leftIkTarget3->transform().localPosition() + glm::vec3(0.0f, 0.0f, 0.078f));
    }
    if (s > 110.0f) {
        anim->setBool("leftOpen", true);
        moveTowards(leftIkTarget, leftIkTarget, leftIkTarget4, s / 50.0f - 2.0f);
    }
    if (s > 150.0f) moveTowards(leftIkTarget, leftIkTarget, leftIkTarget5, s / 50.0f - 3.0f);
    if (s > 190.0f) {
        anim->setBool("leftOpen", false);
        setLocal(leftIkTarget5, leftHandDefaulRot5 * euler(-l, 0.0f, -l / 2.0f),
                 leftHandDefaultPos5 + glm::vec3(0.0f, 0.0f, -0.0016f * l));
    }
    if (s < -200.0f) {
        // Counted upwards here, unlike r2: 60 at -200 down to 0 at -260, hence the opposite signs
        // in the pose.
        float l2 = std::clamp(s + 260.0f, 0.0f, 60.0f);
        leftHandAngle = l2;
        setLocal(leftIkTarget, leftHandDefaulRot3 * euler(-l2, 0.0f, -l2 / 2.0f),
                 leftHandDefaultPos3 + glm::vec3(0.0f, 0.0f, 0.0013f * l2));
    }
}

void hands::OnAnimatorIK(int /*layerIndex*/) {
    using engine::IkGoal;
    using engine::IkHint;
    // Needs the HumanoidAnimator that Start looked up on this object. One weight per side drives
    // elbow hint, hand position and hand rotation, so they blend in together.
    engine::HumanoidAnimator& a = *anim;
    a.SetIKHintPositionWeight(IkHint::LeftElbow, ikWeightLeft1);
    a.SetIKHintPositionWeight(IkHint::RightElbow, ikWeightRight1);
    a.SetIKHintPosition(IkHint::LeftElbow, hintLeft->transform().position());
    a.SetIKHintPosition(IkHint::RightElbow, hintRight->transform().position());
    a.SetIKPositionWeight(IkGoal::LeftHand, ikWeightLeft1);
    a.SetIKRotationWeight(IkGoal::LeftHand, ikWeightLeft1);
    a.SetIKPositionWeight(IkGoal::RightHand, ikWeightRight1);
    a.SetIKRotationWeight(IkGoal::RightHand, ikWeightRight1);
    a.SetIKPosition(IkGoal::LeftHand, leftIkTarget->transform().position());
    a.SetIKRotation(IkGoal::LeftHand, leftIkTarget->transform().rotation());
    a.SetIKPosition(IkGoal::RightHand, rightIkTarget->transform().position());
    a.SetIKRotation(IkGoal::RightHand, rightIkTarget->transform().rotation());
}

void hands::inspect(engine::InspectFields& out) const {
    out.emplace_back("steerangle", engine::fixedDecimals(steerangle, 1));
}
