#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiSlider.h"
#include "tests/ui/UiFixture.h"

using namespace uitest;
using engine::SceneObject;
using engine::UiRect;
using engine::UiSlider;

namespace {

class UiSliderTest : public UiFixture {
protected:
    // A 400 x 40 track centred on the 1280 x 720 screen: x 440..840 at y 360.
    void buildVolume() {
        load([](engine::Scene& s) {
            SceneObject& track =
                makeBox(makeCanvas(s), "Volume", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 40.0f});
            UiSlider& slider = track.addComponent<UiSlider>();
            SceneObject& handle = makeBox(track, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 50.0f});
            slider.handleRect = *handle.getComponent<UiRect>();
            slider.setRange(0.0f, 10.0f);
        });
    }
    UiSlider& slider() { return *at("Canvas/Volume").getComponent<UiSlider>(); }
};

TEST_F(UiSliderTest, DraggingAlongTheTrackSetsTheValueAndRaisesTheCallbacks) {
    buildVolume();
    auto& dashboard = at("Canvas").addComponent<Dashboard>();
    slider().onValueChanged.bind(dashboard, "SetVolume");
    std::vector<float> heard;
    slider().onValueChanged.listen([&](float v) { heard.push_back(v); });

    press(1, {540.0f, 360.0f});  // a quarter along: jumps there
    EXPECT_FLOAT_EQ(slider().value(), 2.5f);
    move(1, {740.0f, 370.0f});
    EXPECT_FLOAT_EQ(slider().value(), 7.5f);
    move(1, {2000.0f, 700.0f});  // far past the end, off the slider: clamped, still following
    EXPECT_FLOAT_EQ(slider().value(), 10.0f);
    move(1, {2100.0f, 700.0f});  // still at the end: no new value
    release(1, {2100.0f, 700.0f});

    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_EQ(dashboard.volumes, heard);
    // The handle sits at the value's point of the track.
    glm::vec2 handle = centre("Canvas/Volume/Handle");
    EXPECT_NEAR(handle.x, 840.0f, 1e-3f);
    EXPECT_NEAR(handle.y, 360.0f, 1e-3f);
}

TEST_F(UiSliderTest, WholeNumbersRoundAndValuesStayInTheRange) {
    buildVolume();
    UiSlider& s = slider();
    s.setWholeNumbers(true);
    press(1, {440.0f + 400.0f * 0.34f, 360.0f});
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
    release(1, {440.0f + 400.0f * 0.34f, 360.0f});

    s.setValue(-4.0f);
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    s.setValue(NAN);
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    EXPECT_THROW(s.setRange(5.0f, 1.0f), std::invalid_argument);
    EXPECT_FLOAT_EQ(s.maxValue(), 10.0f);
    s.setValue(9.0f);
    s.setRange(0.0f, 4.0f);
    EXPECT_FLOAT_EQ(s.value(), 4.0f);
}

TEST_F(UiSliderTest, AVerticalSliderReadsUpwardsAndSettingWithoutNotifyStaysQuiet) {
    buildVolume();
    UiSlider& s = slider();
    s.direction = engine::UiSliderDirection::BottomToTop;
    int raised = 0;
    s.onValueChanged.listen([&](float) { ++raised; });
    press(1, {640.0f, 370.0f});  // a quarter of the way up from the bottom edge at y 380
    EXPECT_FLOAT_EQ(s.value(), 2.5f);
    release(1, {640.0f, 370.0f});
    s.setValueWithoutNotify(6.0f);
    EXPECT_FLOAT_EQ(s.value(), 6.0f);
    EXPECT_EQ(raised, 1);
}

}  // namespace
