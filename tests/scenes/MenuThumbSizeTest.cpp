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

namespace {

/// Phones of common densities, each with its own screen, as the HUD's thumb test holds them.
struct Phone {
    float dpi;
    int width, height;
};

struct Box {
    std::string name;
    glm::vec2 min, max;
    bool overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

class MenuThumbSizes : public menutest::MenuFixture, public ::testing::WithParamInterface<Phone> {
protected:
    static Box boxOf(const engine::SceneObject& o) {
        auto corners = o.getComponent<engine::UiRect>()->placement()->screenCorners();
        Box b{o.path(), corners[0], corners[0]};
        for (glm::vec2 c : corners) {
            b.min = glm::min(b.min, c);
            b.max = glm::max(b.max, c);
        }
        return b;
    }
    /// What a thumb works on a panel: its buttons and sliders, including one shown only at times.
    static std::vector<Box> thumbTargets(engine::SceneObject& panel) {
        std::vector<Box> out;
        std::vector<engine::SceneObject*> found;
        for (auto* b : panel.getComponentsInChildren<engine::UiButton>()) found.push_back(&b->object());
        for (auto* s : panel.getComponentsInChildren<engine::UiSlider>()) found.push_back(&s->object());
        for (engine::SceneObject* o : found) {
            o->setActive(true);
            out.push_back(boxOf(*o));
        }
        return out;
    }
};

TEST_P(MenuThumbSizes, EveryButtonOfEveryPanelIsAThumbWideOnScreenApartAndClearOfTheBanner) {
    const Phone phone = GetParam();
    app->setScreenDensity(phone.dpi);
    engine.services().get<engine::UiScreen>().resize(phone.width, phone.height);
    enterMenu();
    std::optional<engine::ads::AdRect> reported = ads->bannerLayout("banner-0");
    ASSERT_TRUE(reported) << "the menu's banner is created";
    const Box banner{"banner", reported->origin, reported->origin + reported->size};
    const float millimetresPerPixel = 25.4f / phone.dpi;

    struct Panel {
        const char* path;
        eMenuPanelState state;
    };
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
        if (std::string(p.path).rfind("TouchLayoutCanvas", 0) == 0)
            find(p.path)->getComponent<TouchLayoutEditor>()->Open();
        run(0.5);  // the zoom in is over
        std::vector<Box> targets = thumbTargets(*find(p.path));
        frames(1);
        targets = thumbTargets(*find(p.path));
        ASSERT_FALSE(targets.empty());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Box& b = targets[i];
            glm::vec2 side = (b.max - b.min) * millimetresPerPixel;
            EXPECT_GE(std::min(side.x, side.y), 9.0f - 0.01f) << b.name << " is " << side.x << " by " << side.y << " mm";
            EXPECT_TRUE(b.min.x >= -0.5f && b.min.y >= -0.5f && b.max.x <= static_cast<float>(phone.width) + 0.5f &&
                        b.max.y <= static_cast<float>(phone.height) + 0.5f)
                << b.name << " leaves the screen";
            EXPECT_FALSE(b.overlaps(banner)) << b.name << " under the banner";
            for (std::size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_FALSE(b.overlaps(targets[j])) << b.name << " on " << targets[j].name;
        }
        if (std::string(p.path).rfind("TouchLayoutCanvas", 0) == 0)
            find(p.path)->getComponent<TouchLayoutEditor>()->Done();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, MenuThumbSizes,
                         ::testing::Values(Phone{160.0f, 1280, 720}, Phone{326.0f, 1334, 750},
                                           Phone{440.0f, 2340, 1080}, Phone{560.0f, 3120, 1440}));

}  // namespace
