/*
 * Drives a car straight, into a handbrake slide and then under braking, counting the marks on show
 * after each stage. The order matters: the slide needs the speed gained first, and the fading is
 * judged on the marks it laid.
 */
#include <gtest/gtest.h>

#include "platform/vehiclelook/SkidMarks.h"
#include "tests/vehiclelook/SlidingCarFixture.h"

namespace {

class SkidMarksTest : public vehiclelooktest::SlidingCarFixture {
protected:
    engine::SkidMarks* marks = nullptr;

    void SetUp() override {
        SlidingCarFixture::SetUp();
        // A skip in the base set-up doesn't end this function, so it has to return before placing
        // a car.
        if (IsSkipped()) return;
        placeCar([&](engine::SceneObject& dressed) { marks = &dressed.addComponent<engine::SkidMarks>(); });
    }
};

TEST_F(SkidMarksTest, SlidingLaysMarksThatFadeAwayAndRollingLaysNone) {
    speedUp();
    ASSERT_GT(car->speedKmh(), 50.0f);
    EXPECT_EQ(marks->marksShown(), 0) << "tyres that roll leave no marks";

    pullHandbrakeIntoATurn();
    frames(60);
    int laid = marks->marksShown();
    EXPECT_GT(laid, 10) << "a handbrake slide marks the road";
    EXPECT_LE(laid, engine::SkidMarks::kStrips);

    straightenAndBrake();
    frames(static_cast<int>((marks->lifeSeconds + 1.0f) * 60.0f));
    EXPECT_EQ(marks->marksShown(), 0) << "old marks fade out";
}

}  // namespace
