/*
 * Checks the smoothed frame-time readout by putting an FPSDisplay and the label it writes on one
 * object and comparing the text after a set number of frames. The average starts at zero and moves
 * a tenth of the way per frame, so 1 frame shows 1.7 ms and 200 frames the full 16.7.
 */
#include <gtest/gtest.h>

#include "Scripts/FPSDisplay.h"
#include "platform/ui/UiText.h"
#include "tests/core/EngineFixture.h"

namespace {

class FPSDisplayTest : public enginetest::EngineFixture {
protected:
    FPSDisplay* display = nullptr;
    engine::UiText* label = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        load([&](engine::Scene& s) {
            engine::SceneObject& o = s.createObject("FPS");
            label = &o.addComponent<engine::UiText>();
            display = &o.addComponent<FPSDisplay>();
            display->text = *label;
        });
    }
};

TEST_F(FPSDisplayTest, SettlesOnTheFrameRateWithOneDecimalOfMilliseconds) {
    frames(1);
    EXPECT_EQ(label->text, "1.7 ms (600 fps)") << "a tenth of the first frame's time";
    frames(200);
    EXPECT_EQ(label->text, "16.7 ms (60 fps)");
}

TEST_F(FPSDisplayTest, AFrozenFirstFrameReadsZeroAndAPauseLetsTheFigureGrow) {
    engine.time().setTimeScale(0.0);
    frames(1);
    EXPECT_EQ(display->fps, 0.0f);
    EXPECT_EQ(label->text, "0.0 ms (0 fps)");

    engine.time().setTimeScale(1.0);
    frames(200);
    engine.time().setTimeScale(0.0);
    frames(10);
    // What is left is about 5.81 ms, or 172 fps.
    EXPECT_GT(display->fps, 150.0f) << "the smoothed frame time decays while paused";
    EXPECT_NEAR(display->msec, 16.667f * 0.3487f, 0.01f);  // 0.9^10 of it is left
}

}  // namespace
