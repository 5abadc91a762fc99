#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Menu_UI_Controllers.h"
#include "app/GameApp.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "tests/prefs/TempDir.h"

namespace {

/// The whole game in its real window: what a scene shows must not depend on the scene shown before it.
class SceneLookWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display for the game's window; run under xvfb-run";
    }
    void TearDown() override { Menu_UI_Controllers::modeSelectionState = static_cast<eModeState>(0); }

    /// Level 1 by day, a second after its start, loaded straight or after the menu.
    engine::Image dayLevel(bool afterMenu) {
        prefstest::TempDir data;
        app::GameOptions options;
        options.offline = true;
        options.inMemoryPrefs = true;
        options.dataDir = data.path();
        app::GameApp game(options);
        std::unique_ptr<engine::SdlBackend> window = game.openWindow();
        auto& prefs = game.engine().get<engine::PrefsStore>();
        prefs.setInt("mode", 1);
        prefs.setInt("levelno", 1);
        Menu_UI_Controllers::modeSelectionState = eModeState::Beginner;
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                window->pumpEvents(game.engine());
                window->frame(game.engine(), 1.0 / 60.0);
            }
        };
        if (afterMenu) {
            EXPECT_TRUE(game.engine().loadSceneNow(1));
            frames(3);
        }
        EXPECT_TRUE(game.engine().loadSceneNow(2));
        frames(60);
        return window->renderer().readPixels();
    }
    /// Mean colour of a box of the picture, its corners as fractions of the width and height from the top
    /// left.
    static glm::vec3 mean(const engine::Image& image, glm::vec2 from, glm::vec2 to) {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(from.y * image.height()); y < static_cast<int>(to.y * image.height());
             ++y)
            for (int x = static_cast<int>(from.x * image.width()); x < static_cast<int>(to.x * image.width());
                 ++x) {
                glm::u8vec4 p = image.pixel(x, y);
                sum += glm::vec3(p.r, p.g, p.b);
                ++n;
            }
        return sum / static_cast<float>(n);
    }
};

TEST_F(SceneLookWindowTest, ADayLevelAfterTheMenuLooksAsItDoesLoadedOnItsOwn) {
    engine::Image direct = dayLevel(false);
    engine::Image afterMenu = dayLevel(true);
    ASSERT_EQ(direct.width(), afterMenu.width());
    // Clear of the HUD: the sky between the clock and the minimap, the fields beside the road beyond
    // the walls (where the menu's fog ended the world in a flat band), and the road before the car.
    struct Box {
        const char* name;
        glm::vec2 from, to;
    };
    for (const Box& b :
         {Box{"sky", {0.62f, 0.05f}, {0.78f, 0.25f}}, Box{"left field", {0.02f, 0.36f}, {0.20f, 0.44f}},
          Box{"right field", {0.80f, 0.36f}, {0.98f, 0.44f}}, Box{"road", {0.45f, 0.36f}, {0.55f, 0.42f}}}) {
        glm::vec3 d = mean(direct, b.from, b.to), m = mean(afterMenu, b.from, b.to);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m[c], d[c], 6.0f) << b.name << ", channel " << c << ": the menu's look came along";
    }
}

}  // namespace
