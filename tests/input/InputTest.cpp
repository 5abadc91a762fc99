/*
 * Checks how key, gamepad, pointer and tilt events turn into the state that a frame sees. Events
 * wait for the next frame, so the tests send them, run frames and then read. Input is added as a
 * service, which lets the engine drive it and components reach it.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/core/EngineFixture.h"

using namespace enginetest;

namespace {

class InputTest : public EngineFixture {
protected:
    engine::Input* input = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        input = &engine.services().add(std::make_unique<engine::Input>());
        load([](engine::Scene&) {});
    }
};

TEST_F(InputTest, HorizontalSumsKeysGamepadAndSourcesClampedAndAnOverrideWins) {
    float wheel = 0.3f;
    // The this pointer is the tag by which removeAxisSources() finds this source again. The lambda
    // reads wheel by reference, so the source must not be used once wheel is gone.
    input->addAxisSource("Horizontal", this, [&] { return wheel; });
    input->keyEvent(engine::Key::Right, true);
    frames(1);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 1.0f);  // 1 + 0.3, clamped
    input->keyEvent(engine::Key::Right, false);
    input->gamepadAxis(0, -0.5f);
    frames(1);
    // The gamepad's -0.5 and the wheel's 0.3 make -0.2; the released key adds nothing.
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -0.2f);
    input->setAxisOverride("Horizontal", 0.75f);
    // An override, its removal and the loss of a source all show without a frame in between.
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.75f);
    input->setAxisOverride("Horizontal", std::nullopt);
    input->removeAxisSources(this);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -0.5f);
}

TEST_F(InputTest, APressAndReleaseInOneFrameShowTheBackPressForExactlyThatFrame) {
    // Looks from inside Update(), because the press is already over when frames(3) returns.
    struct Watch : engine::Component {
        int seen = 0;
        void Update() override { seen += engine().get<engine::Input>().backPressed() ? 1 : 0; }
    };
    auto& watch = scene().createObject("w").addComponent<Watch>();
    frames(1);
    input->keyEvent(engine::Key::AndroidBack, true);
    input->keyEvent(engine::Key::AndroidBack, false);
    EXPECT_FALSE(input->backPressed());  // events wait for the next frame
    frames(3);
    EXPECT_EQ(watch.seen, 1);
    EXPECT_FALSE(input->keyHeld(engine::Key::AndroidBack));
}

TEST_F(InputTest, EachFingerIsItsOwnPointerAndReleasedFingersLeaveAfterTheirFrame) {
    input->pointerEvent(1, {100, 200}, true);
    input->pointerEvent(2, {900, 600}, true);
    frames(1);
    ASSERT_EQ(input->pointers().size(), 2u);
    input->pointerMove(2, {950, 610});
    input->pointerEvent(1, {100, 200}, false);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(input->pointer(1), nullptr);
    ASSERT_NE(input->pointer(2), nullptr);
    EXPECT_EQ(input->pointer(2)->position, glm::vec2(950, 610));
    EXPECT_TRUE(input->pointer(2)->down);
}

TEST_F(InputTest, TiltKeysLeanTheDesktopDeviceGraduallyUntilARealSensorReports) {
    input->keyEvent(engine::Key::X, true);
    frames(6);  // 0.1 s at 2 g/s
    EXPECT_NEAR(input->acceleration().x, 0.2f, 1e-4);
    // 66 frames at 2 g/s would come to 2.2 g, so the lean has to stop at kKeyTiltMax.
    frames(60);
    EXPECT_NEAR(input->acceleration().x, engine::Input::kKeyTiltMax, 1e-4);
    input->keyEvent(engine::Key::X, false);
    frames(60);
    EXPECT_NEAR(input->acceleration().x, 0.0f, 1e-4);

    input->setAcceleration({0.4f, 0.0f, -0.9f});
    // Once a sensor has reported, half a second with a tilt key held leaves x at the reported 0.4.
    input->keyEvent(engine::Key::Z, true);
    frames(30);
    EXPECT_FLOAT_EQ(input->acceleration().x, 0.4f);
}

}  // namespace
