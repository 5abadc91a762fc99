/*
 * Measures the buttons and sliders of the menu's panels, and of the touch layout editor, on a list
 * of phones. For a phone, the screen is set up first, then the menu is entered, the banner's
 * rectangle is read, and the panels are brought up one after another. Targets are compared as
 * screen boxes: at least 9 mm on the short side, inside the screen, clear of the banner and of one
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Menu_EventManager.h"
#include "Scripts/TouchLayoutEditor.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "platform/ui/UiSlider.h"
#include "tests/scenes/MenuFixture.h"
#include "tests/ui/Phones.h"
#include "tests/ui/ScreenBox.h"

namespace {

using uitest::Phone;

using Box = uitest::ScreenBox;

class MenuThumbSizes : public menutest::MenuFixture, public ::testing::WithParamInterface<Phone> {
protected:
    // The object's path serves as the box's name, so a failure says which control it concerns.
    static Box boxOf(const engine::SceneObject& o) { return uitest::screenBoxOf(o, o.path()); }
    /// What a thumb works on a panel: its buttons and sliders, including one shown only at times.
    static std::vector<Box> thumbTargets(engine::SceneObject& panel) {
        std::vector<Box> out;
        std::vector<engine::SceneObject*> found;
        for (auto* b : panel.getComponentsInChildren<engine::UiButton>()) found.push_back(&b->object());
        for (auto* s : panel.getComponentsInChildren<engine::UiSlider>()) found.push_back(&s->object());
        for (engine::SceneObject* o : found) {
            // Switches hidden controls on and leaves them on, so this changes the panel as well as
            // measuring it.
            o->setActive(true);
            out.push_back(boxOf(*o));
        }
        return out;
    }
};

TEST_P(MenuThumbSizes, EveryButtonOfEveryPanelIsAThumbWideOnScreenApartAndClearOfTheBanner) {
    const Phone phone = GetParam();
    // Density and size are set before the menu is entered, so that the menu and its banner come up
    // on this phone's screen.
    app->setScreenDensity(phone.dpi);
    engine.services().get<engine::UiScreen>().resize(phone.width, phone.height);
    enterMenu();
    std::optional<engine::ads::AdRect> reported = ads->bannerLayout("banner-0");
    ASSERT_TRUE(reported) << "the menu's banner is created";
    const Box banner{"banner", reported->origin, reported->origin + reported->size};

    struct Panel {
        const char* path;
        eMenuPanelState state;
    };
    // The editor's row requests the settings panel because the editor opens on top of it; it has
    // no panel state of its own.
    const Panel menuPanels[] = {{"MenuCanvas/HeaderPanel", eMenuPanelState::HeaderPanel},
                                {"MenuCanvas/ModePanel", eMenuPanelState::ModeSelectionPanel},
                                {"MenuCanvas/GaragePanel", eMenuPanelState::GaragePanel},
                                {"MenuCanvas/LevelsPanel", eMenuPanelState::LevelSelectionPanel},
                                {"MenuCanvas/SettingPanel", eMenuPanelState::SettingPanel},
                                {"MenuCanvas/ExitPanel", eMenuPanelState::ExitPanel},
                                {"TouchLayoutCanvas/TouchLayoutPanel", eMenuPanelState::SettingPanel}};
    for (const Panel& p : menuPanels) {
        SCOPED_TRACE(p.path);
        // The header is up as the menu starts.
        if (p.state != eMenuPanelState::HeaderPanel) Menu_EventManager::CurrentPanelStateEvent.raise(p.state);
        // No panel request opens the editor, so it is opened by hand and closed by hand after the
        // checks.
        if (std::string(p.path).rfind("TouchLayoutCanvas", 0) == 0)
            find(p.path)->getComponent<TouchLayoutEditor>()->Open();
        run(0.5);  // the zoom in is over
        // The first call is made for its side effect of activating hidden controls. After a frame
        // to lay them out, the second call takes the boxes that are checked.
        std::vector<Box> targets = thumbTargets(*find(p.path));
        frames(1);
        targets = thumbTargets(*find(p.path));
        ASSERT_FALSE(targets.empty());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Box& b = targets[i];
            // Pixels become millimetres by the phone's density. The short side counts, so a
            // control 30 mm wide but 8 mm high fails; the 0.01 absorbs rounding.
            glm::vec2 side = (b.max - b.min) * uitest::millimetresPerPixel(phone);
            EXPECT_GE(std::min(side.x, side.y), 9.0f - 0.01f) << b.name << " is " << side.x << " by " << side.y << " mm";
            EXPECT_TRUE(uitest::onScreen(b, phone)) << b.name << " leaves the screen";
            EXPECT_FALSE(b.overlaps(banner)) << b.name << " under the banner";
            // Starting at i + 1 checks a pair once and keeps a box from being compared with
            // itself.
            for (std::size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_FALSE(b.overlaps(targets[j])) << b.name << " on " << targets[j].name;
        }
        if (std::string(p.path).rfind("TouchLayoutCanvas", 0) == 0)
            find(p.path)->getComponent<TouchLayoutEditor>()->Done();
    }
}

// Runs the whole check once for each phone in the list.
INSTANTIATE_TEST_SUITE_P(Phones, MenuThumbSizes,
                         ::testing::ValuesIn(uitest::kPhones));

}  // namespace
