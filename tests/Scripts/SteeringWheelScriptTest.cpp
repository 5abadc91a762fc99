/*
 * Turns the on-screen steering wheel with simulated fingers and checks the angle it adds up, its
 * lock at 200 degrees either way and its return to straight once let go. Finger positions are
 * mostly given as angles around the wheel's centre, which `around` turns into pixels. The wheel's
 * angle and the finger's last angle are static in the script and outlive the scene, so they are
 * zeroed both before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "Scripts/SteeringWheelScript.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/ui/UiFixture.h"

namespace {

// Where the wheel's middle lands on screen: it is anchored at half the canvas both ways with no
// offset. The finger positions are worked out from this point.
constexpr glm::vec2 kCentre{640.0f, 360.0f};
constexpr int kFinger = 1;

/// A point `radius` pixels from the wheel's centre at `degrees` clockwise from straight up on screen.
glm::vec2 around(float degrees, float radius = 80.0f) {
    float a = glm::radians(degrees);
    // Screen y grows downwards, hence the minus: 0 degrees gives {640, 280}, above the centre, and
    // 90 gives {720, 360}, to its right.
    return {kCentre.x + radius * std::sin(a), kCentre.y - radius * std::cos(a)};
}

class SteeringWheelScriptTest : public uitest::UiFixture {
protected:
    SteeringWheelScript* wheel = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        SteeringWheelScript::wheelAngle = 0.0f;
        SteeringWheelScript::wheelPrevAngle = 0.0f;
        load([&](engine::Scene& s) {
            engine::SceneObject& canvas = makeCanvas(s);
            engine::SceneObject& image = makeBox(canvas, "Wheel", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 240.0f});
            // The script sits on an object of its own and reaches the image through `UI_Element`,
            // so hiding the image leaves the script's object active.
            wheel = &s.createObject("HUD").addComponent<SteeringWheelScript>();
            wheel->UI_Element = image.getComponent<engine::UiImage>();
        });
        frames(1);
    }
    void TearDown() override {
        SteeringWheelScript::wheelAngle = 0.0f;
        SteeringWheelScript::wheelPrevAngle = 0.0f;
    }

    /// Presses at `fromDegrees` and sweeps to `toDegrees` in 10-degree moves, still holding.
    void sweep(float fromDegrees, float toDegrees, int finger = kFinger) {
        press(finger, around(fromDegrees));
        // The loop stops short of the end and the last move lands on it exactly: 0 to 179 visits
        // 10, 20 and so on to 170, then 179. The steps are small because a finger that jumps more
        // than half a turn looks the same as one that went the shorter way round.
        float step = toDegrees > fromDegrees ? 10.0f : -10.0f;
        for (float d = fromDegrees + step; step > 0 ? d < toDegrees : d > toDegrees; d += step)
            move(finger, around(d));
        move(finger, around(toDegrees));
    }
    float shownRotation() { return at("Canvas/Wheel").getComponent<engine::UiRect>()->localRotation; }
};

TEST_F(SteeringWheelScriptTest, TheCentreIsTheWheelsMiddleOnScreen) {
    EXPECT_EQ(wheel->centerPoint, kCentre);
}

// A finger's path in degrees as `around` takes them, and the wheel angle it must give: the
// difference between the ends, held to 200 either way. From 200 to 380 gives 180, while 0 to 300
// stops at 200.
struct Sweep {
    const char* name;
    float from, to;
    float angle;
};

TEST_F(SteeringWheelScriptTest, AFingerSweepingAroundTheCentreTurnsTheWheel) {
    const Sweep sweeps[] = {
        {"clockwise from the top down the right side to the bottom", 0.0f, 179.0f, 179.0f},
        {"on past the bottom onto the left half, stopping at the lock", 0.0f, 300.0f, 200.0f},
        {"counter-clockwise from the top to nine o'clock", 0.0f, -90.0f, -90.0f},
        {"counter-clockwise all the way round, stopping at the lock", 0.0f, -330.0f, -200.0f},
        {"half a turn clockwise starting low on the left", 200.0f, 380.0f, 180.0f},
    };
    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.name);
        // The release that ended the previous round leaves the wheel turned, and a sweep has to
        // begin from straight for its end angle to be the swept one.
        SteeringWheelScript::wheelAngle = 0.0f;
        sweep(s.from, s.to);
        EXPECT_NEAR(SteeringWheelScript::wheelAngle, s.angle, 0.01f);
        EXPECT_NEAR(wheel->GetAngle(), s.angle, 0.01f);
        EXPECT_NEAR(shownRotation(), -s.angle, 0.01f) << "positive turns clockwise on screen";
        release(kFinger, around(s.to));
    }
}

TEST_F(SteeringWheelScriptTest, ThePressItselfTurnsNothingAndTheClampedValueIsTheShareOfTheLock) {
    press(kFinger, around(120.0f));
    EXPECT_EQ(SteeringWheelScript::wheelAngle, 0.0f);
    // The press just records where the finger is; later moves are measured against this reference.
    EXPECT_NEAR(SteeringWheelScript::wheelPrevAngle, 120.0f, 0.01f);
    // Set directly, without a sweep: the clamped value is the angle divided by the lock of 200,
    // with its sign kept, so -100 gives -0.5.
    SteeringWheelScript::wheelAngle = 200.0f;
    EXPECT_FLOAT_EQ(SteeringWheelScript::GetClampedValue(), 1.0f);
    SteeringWheelScript::wheelAngle = -100.0f;
    EXPECT_FLOAT_EQ(SteeringWheelScript::GetClampedValue(), -0.5f);
}

TEST_F(SteeringWheelScriptTest, InsideTheDeadZoneNothingTurnsButTheReferenceMovesOn) {
    press(kFinger, around(0.0f));
    move(kFinger, around(90.0f, 15.0f));  // a quarter turn, but 15 px from the centre
    EXPECT_EQ(SteeringWheelScript::wheelAngle, 0.0f);
    // Had the reference stayed at 0, coming out of the dead zone at 90 degrees would turn the
    // wheel by a quarter at once.
    EXPECT_NEAR(SteeringWheelScript::wheelPrevAngle, 90.0f, 0.01f);
    move(kFinger, around(90.0f));  // out again at the same angle: no turn from the dead zone's move
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, 0.0f, 0.01f);
    move(kFinger, around(120.0f));
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, 30.0f, 0.01f);
}

// Both upper points lie 20.6 degrees from straight up, one on each side, so moving between them
// must add nothing although the finger travels. Down the left side the angle from the top grows
// from 20.6 to 159.4, which turns the wheel by -138.9.
TEST_F(SteeringWheelScriptTest, CrossingTheVerticalDoesNotTurnTheWheelByItself) {
    press(kFinger, kCentre + glm::vec2(30.0f, -80.0f));
    move(kFinger, kCentre + glm::vec2(-30.0f, -80.0f));
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, 0.0f, 0.01f);
    move(kFinger, kCentre + glm::vec2(-30.0f, 80.0f));
    move(kFinger, kCentre + glm::vec2(30.0f, 80.0f));
    // Down the left side turns it counter-clockwise by the sweep alone; across the bottom adds nothing.
    float down = glm::degrees(std::acos(-80.0f / std::sqrt(80.0f * 80.0f + 30.0f * 30.0f))) -
                 glm::degrees(std::acos(80.0f / std::sqrt(80.0f * 80.0f + 30.0f * 30.0f)));
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, -down, 0.01f);
}

TEST_F(SteeringWheelScriptTest, ReleasedItSpringsBackInGameTimeAndStaysStraight) {
    sweep(0.0f, 30.0f);
    ASSERT_NEAR(SteeringWheelScript::wheelAngle, 30.0f, 0.01f);
    // Handed to the input directly, with time stopped before any of the frames below, so none of
    // the spring back has happened when the pause begins.
    input.pointerEvent(kFinger, around(30.0f), false);
    engine.time().setTimeScale(0.0f);
    frames(30);
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, 30.0f, 0.01f) << "paused, it stays where it was let go";
    EXPECT_FALSE(wheel->wheelBeingHeld);

    engine.time().setTimeScale(1.0f);
    frames(8);  // 8/60 s at 200 degrees a second: 26.7 of the 30
    EXPECT_GT(SteeringWheelScript::wheelAngle, 0.0f);
    frames(2);  // 0.15 s is 9 frames; the tenth finishes any rounding leftover
    EXPECT_EQ(SteeringWheelScript::wheelAngle, 0.0f);
    frames(30);
    EXPECT_EQ(SteeringWheelScript::wheelAngle, 0.0f);
    EXPECT_EQ(shownRotation(), 0.0f);

    SteeringWheelScript::wheelAngle = -30.0f;
    engine.time().setTimeScale(0.5f);  // slow motion: half the speed
    // 9 frames are 0.15 s, at half speed 0.075 s of game time; at 200 degrees a second that is 15
    // of the 30 degrees. Starting from -30 also covers the return from the other side.
    frames(9);
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, -15.0f, 0.01f);
}

TEST_F(SteeringWheelScriptTest, OnlyTheFingerThatPressedTheWheelTurnsIt) {
    sweep(0.0f, 40.0f);
    // This finger lands on the wheel too, 80 pixels from the centre. Its sweep must neither add to
    // the angle nor replace the first finger's reference, or the move to 60 further down would not
    // end at 60.
    press(2, around(200.0f));
    move(2, around(300.0f));
    release(2, around(300.0f));
    EXPECT_TRUE(wheel->wheelBeingHeld) << "the second finger's release does not let go of the wheel";
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, 40.0f, 0.01f);
    move(kFinger, around(60.0f));
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, 60.0f, 0.01f) << "the first finger's reference is kept";
}

TEST_F(SteeringWheelScriptTest, AWheelHiddenWhileHeldIsReleasedAndSpringsBack) {
    sweep(0.0f, 90.0f);
    // No release is sent: the finger is still down, and hiding the image alone has to end the
    // hold.
    at("Canvas/Wheel").setActive(false);
    EXPECT_FALSE(wheel->wheelBeingHeld);
    // A full second, more than the 0.45 s that 90 degrees need at 200 a second. The spring back
    // goes on although the image is hidden.
    frames(60);
    EXPECT_EQ(SteeringWheelScript::wheelAngle, 0.0f);
    at("Canvas/Wheel").setActive(true);
    move(kFinger, around(180.0f));  // the old finger no longer holds it
    EXPECT_EQ(SteeringWheelScript::wheelAngle, 0.0f);
}

}  // namespace
