#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/TouchLayoutPrefs.h"
#include "platform/core/Log.h"
#include "tests/scenes/MenuFixture.h"

namespace {

using engine::DrivingControlsLayout;
using engine::OnScreenSteering;

class TouchLayoutEditorInMenu : public menutest::MenuFixture {
protected:
    void openEditor() {
        enterMenu(0.5f);  // before any full-screen ad could take the fingers
        press("HeaderPanel/SettingsButton");
        frames(30);
        press("SettingPanel/Card/Face/TouchLayoutButton");
        frames(2);
        ASSERT_TRUE(find("TouchLayoutCanvas/TouchLayoutPanel")->activeSelf());
    }
    glm::vec2 handle(const std::string& control) {
        return *engine::UiEventSystem::centreOf(*find("TouchLayoutCanvas/TouchLayoutPanel/Handles/" + control));
    }
    /// The gas as the store holds it once the editor is done.
    DrivingControlsLayout::Placed storedGas() {
        find("TouchLayoutCanvas/TouchLayoutPanel/Band/DoneButton")->getComponent<engine::UiButton>()->click();
        frames(2);
        EXPECT_FALSE(find("TouchLayoutCanvas/TouchLayoutPanel")->activeSelf());
        engine::Log quiet(engine::Log::Echo::None);
        DrivingControlsLayout stored = TouchLayoutPrefs::load(*prefs, quiet, DrivingControlsLayout{}, {1280.0f, 720.0f});
        EXPECT_TRUE(quiet.tail().empty());
        for (const auto& p : stored.arrange(OnScreenSteering::Buttons, {1280.0f, 720.0f}))
            if (p.name == "Gas") return p;
        return {};
    }
    engine::Input& input() { return engine.get<engine::Input>(); }
};

TEST_F(TouchLayoutEditorInMenu, OneFingerDragsAControlAndTwoPinchItToSizeThenDoneStoresIt) {
    openEditor();
    // Screen pixels: left of the road's middle, clear of every control (the dial stands over the banner at
    // the bottom middle) and room for the gas half as large again.
    const glm::vec2 middle{400.0f, 385.0f};
    input().pointerEvent(1, handle("Gas"), true);
    frames(1);
    input().pointerMove(1, middle);
    frames(1);
    // A second finger lands on the road beside it and the two spread from 120 to 168 pixels apart
    // about the same middle: 1.4 times as large, in the same place.
    input().pointerEvent(2, middle + glm::vec2(120.0f, 0.0f), true);
    frames(1);
    input().pointerMove(1, middle - glm::vec2(24.0f, 0.0f));
    input().pointerMove(2, middle + glm::vec2(144.0f, 0.0f));
    frames(1);
    input().pointerEvent(2, middle + glm::vec2(144.0f, 0.0f), false);
    input().pointerEvent(1, middle - glm::vec2(24.0f, 0.0f), false);
    frames(1);

    DrivingControlsLayout::Placed gas = storedGas();
    EXPECT_NEAR(gas.max.x - gas.min.x, 170.0f * 1.4f, 0.01f);
    EXPECT_NEAR(gas.center().x, middle.x, 1.0f);
    EXPECT_NEAR(gas.center().y, 720.0f - middle.y, 1.0f);
    EXPECT_EQ(prefs->getInt("TouchLayout"), TouchLayoutPrefs::kFormat);
}

TEST_F(TouchLayoutEditorInMenu, APinchPastTheLargestSizeOrOntoOtherControlsStopsWhereItIsLegal) {
    openEditor();
    const glm::vec2 gas = handle("Gas");
    input().pointerEvent(1, gas, true);
    input().pointerEvent(2, gas - glm::vec2(60.0f, 0.0f), true);
    frames(1);
    for (float spread = 60.0f; spread <= 600.0f; spread += 60.0f) {
        input().pointerMove(2, gas - glm::vec2(spread, 0.0f));
        frames(1);
    }
    input().pointerEvent(1, gas, false);
    input().pointerEvent(2, gas - glm::vec2(600.0f, 0.0f), false);
    frames(1);
    DrivingControlsLayout::Placed stored = storedGas();
    EXPECT_LE(stored.max.x - stored.min.x, 170.0f * 2.0f + 0.01f);
    EXPECT_GT(stored.max.x - stored.min.x, 170.0f) << "it did grow";
    engine::Log quiet(engine::Log::Echo::None);
    DrivingControlsLayout layout = TouchLayoutPrefs::load(*prefs, quiet, DrivingControlsLayout{}, {1280.0f, 720.0f});
    for (OnScreenSteering mode : {OnScreenSteering::Buttons, OnScreenSteering::Wheel, OnScreenSteering::Tilt})
        EXPECT_TRUE(layout.legal(mode, {1280.0f, 720.0f}));
}

TEST_F(TouchLayoutEditorInMenu, TheBackKeyClosesTheEditorAsDoneDoesAndTheSettingsBeneathStayAsTheyAre) {
    openEditor();
    const glm::vec2 from = handle("Gas");
    input().pointerEvent(1, from, true);
    frames(1);
    input().pointerMove(1, {640.0f, 365.0f});
    frames(1);
    input().pointerEvent(1, {640.0f, 365.0f}, false);
    frames(1);
    journalOfMenu.take();
    (void)interstitialsAsked();

    backKey();
    EXPECT_FALSE(find("TouchLayoutCanvas/TouchLayoutPanel")->activeSelf());
    EXPECT_EQ(prefs->getInt("TouchLayout"), TouchLayoutPrefs::kFormat) << "kept, as Done keeps it";
    EXPECT_EQ(journalOfMenu.take(), std::vector<std::string>{"click"}) << "no panel is asked for";
    EXPECT_EQ(interstitialsAsked(), 0);
    EXPECT_FALSE(controllers().isExit);
    EXPECT_EQ(panels().prevState, eMenuPanelState::SettingPanel);

    // With the editor gone, the back key is the settings panel's again.
    backKey();
    EXPECT_TRUE(controllers().isExit);
}

}  // namespace
