/*
 * Checks that skid marks and wheel dust make nothing while the engine draws no frames, and start
 * once a backend is attached. One car drives the same slide twice, before and after the
 * attachment, so the first run also shows that the slide alone isn't enough.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/vehiclelook/SkidMarks.h"
#include "platform/vehiclelook/WheelDust.h"
#include "platform/vehiclelook/WheelEffects.h"
#include "tests/vehiclelook/SlidingCarFixture.h"

namespace {

class WheelEffectsTest : public vehiclelooktest::SlidingCarFixture {
protected:
    void SetUp() override {
        SlidingCarFixture::SetUp();
        if (IsSkipped()) return;
        // As a headless run: nothing draws from the start.
        render->attachRenderer(nullptr);
        // The renderer is already gone when the effects are added, so they can't have made their
        // pools in a drawn frame.
        placeCar([](engine::SceneObject& dressed) { engine::addWheelEffects(dressed); });
        marks = vehicle->getComponent<engine::SkidMarks>();
        dust = vehicle->getComponent<engine::WheelDust>();
    }
    void slide() {
        speedUp();
        pullHandbrakeIntoATurn();
        frames(30);
    }
    engine::SkidMarks* marks = nullptr;
    engine::WheelDust* dust = nullptr;
};

TEST_F(WheelEffectsTest, NothingIsMadeOrLaidWhileNoFrameIsDrawnAndBothStartOnceFramesAre) {
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(engine::framesAreDrawn(engine));
    slide();
    EXPECT_EQ(marks->marksShown(), 0);
    EXPECT_EQ(dust->puffsShown(), 0);
    EXPECT_EQ(scene().findRoot("Vehicle SkidMarks"), nullptr) << "no pool is made for nobody";
    EXPECT_EQ(scene().findRoot("Vehicle WheelDust"), nullptr);

    straightenAndBrake();
    for (int i = 0; i < 600 && car->speedKmh() > 1.0f; ++i) frames(1);
    // speedUp() sets only the throttle, so the brake left on by straightenAndBrake() would hold
    // the car back in the second slide.
    car->brakeInput = 0.0f;
    backend->attach(engine);
    EXPECT_TRUE(engine::framesAreDrawn(engine));
    slide();
    EXPECT_GT(marks->marksShown(), 0);
    EXPECT_GT(dust->puffsShown(), 0);
}

}  // namespace
