/*
 * Renders small scenes into a window and judges the look from the pixels read back: blended edges,
 * sky colours, and the light that lamps throw on the ground. Most tests build their scene inside
 * load(), draw one frame and compare brightness at chosen pixels or world points, with margins
 * wide enough to allow for shading differences. Presets write to the render settings the fixture
 * shares with the renderer, so a test that overrides a setting must mind whether it does so before
 * or after loading. The last test stands apart from the fixture and builds its own engine, because
 * it needs other backend options.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/Gl.h"
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/LightingPreset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpotLight.h"
#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

class LookTest : public rendertest::WindowFixture {
protected:
    // The light is added before the preset is applied, since the preset is handed the sun object
    // as well as the settings. The name "Sun" matters: the day sky test finds the object by it.
    void sunAndPreset(Scene& s, const LightingPreset& preset) {
        SceneObject& sun = s.createObject("Sun");
        sun.addComponent<DirectionalLight>();
        preset.applyTo(*settings, &sun);
    }
};

TEST_F(LookTest, AntiAliasingIsOnWhenTheContextOffersSamples) {
    GLint offered = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &offered);
    if (offered < 4) GTEST_SKIP() << "this context offers no 4x multisampling";
    EXPECT_EQ(backend->renderer().samples(), 4);
    // A tilted white slab over black: a multisampled edge has pixels between the two.
    settings->skyMaterial = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    // The 0.3 rad tilt makes the edges cross the pixel grid at a slant. Upright edges could fall
    // on pixel borders and leave nothing to blend.
    load([&](Scene& s) {
        placeCamera(s, {0, 0, 6}, {0, 0, 0});
        SceneObject& slab = s.createObject("Slab");
        slab.transform().setLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
        MeshDesc box;
        box.size = {3, 3, 0.1f};
        slab.addComponent<MeshRenderer>(box, Material{{1, 1, 1, 1}, {}, true});
    });
    Image image = drawFrame();
    int between = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float b = brightness(image.pixel(x, y));
            // Black and white themselves fall outside 30 to 225, so only blended pixels count.
            if (b > 30 && b < 225) ++between;
        }
    EXPECT_GT(between, 100) << "edge pixels blend";
}

TEST_F(LookTest, DaySkyIsDeeperBlueOverheadThanAtTheHorizonAndTheNightSkyIsDarkWithStars) {
    LightingPreset clear = LightingPreset::day();
    // A cloud over either sampled pixel would upset the comparison of the bare sky's colours.
    clear.sky.clouds = 0.0f;
    load([&](Scene& s) {
        // Looking up from the horizon (bottom row) to the zenith (top row), the sun behind.
        placeCamera(s, {0, 1, 0}, {0, 1.0f + std::tan(glm::radians(60.0f)), -1.0f});
        sunAndPreset(s, clear);
        // Turned only after sunAndPreset, which creates the object found here and lets the preset
        // work on it first; this direction therefore has the last word.
        s.findRoot("Sun")->transform().setLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(0, -0.5f, -1)), {0, 1, 0}));
    });
    Image day = drawFrame();
    // Rows count from the top, so row 2 is the zenith and kHeight - 3 the horizon. Both keep clear
    // of the image's very edge.
    glm::u8vec4 zenith = day.pixel(kWidth / 2, 2), horizon = day.pixel(kWidth / 2, kHeight - 3);
    EXPECT_GT(brightness(horizon), brightness(zenith) + 30) << "a pale horizon under a deep sky";
    // The bytes are promoted to int before the subtraction, so a pixel with more red than blue
    // gives a negative number and does not wrap.
    EXPECT_GT(zenith.b - zenith.r, horizon.b - horizon.r) << "bluer overhead";

    load([&](Scene& s) {
        placeCamera(s, {0, 1, 0}, {0, 1.0f + std::tan(glm::radians(60.0f)), -1.0f});
        sunAndPreset(s, LightingPreset::night());
    });
    Image night = drawFrame();
    float total = 0.0f;
    int stars = 0;
    // The outermost pixels are left out because the star check reads the diagonal neighbours at x
    // - 1, y - 1 and x + 1, y + 1.
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) {
            float b = brightness(night.pixel(x, y));
            total += b;
            // A star must outshine both diagonal neighbours by more than 60: 90 between 20 and 25
            // counts, as 90 is above 80 and 85. A smooth glow does not, however bright it is.
            if (b > brightness(night.pixel(x - 1, y - 1)) + 60 && b > brightness(night.pixel(x + 1, y + 1)) + 60)
                ++stars;
        }
    EXPECT_LT(total / float((kWidth - 2) * (kHeight - 2)), 40.0f) << "night is dark";
    EXPECT_GT(stars, 5) << "and has stars";
}

TEST_F(LookTest, AtNightTheRoadAheadOfAHeadlightIsBrighterThanBesideItAndDarkWithoutLights) {
    // Kept as a lambda so that it can be loaded twice: the lit and the unlit picture then differ
    // in nothing but the localLights setting.
    auto scene = [&](Scene& s) {
        placeCamera(s, {0, 6, 8}, {0, 0, -8});
        sunAndPreset(s, LightingPreset::night());
        MeshDesc ground;
        ground.shape = MeshShape::Plane;
        ground.size = {200, 0, 200};
        s.createObject("Road").addComponent<MeshRenderer>(ground, Material{{0.4f, 0.4f, 0.42f, 1}});
        SceneObject& lamp = s.createObject("Headlight");
        lamp.transform().setLocalPosition({0, 0.7f, 0});
        // A negative turn about x dips the -z direction. From 0.7 m up, 6 degrees down meets the
        // road about 6.7 m ahead, short of the point measured at 10 m.
        lamp.transform().setLocalRotation(glm::angleAxis(glm::radians(-6.0f), glm::vec3(1, 0, 0)));
        lamp.addComponent<SpotLight>();
    };
    load(scene);
    Image lit = drawFrame();
    // Both points lie equally far down the road, so the 8 m sideways is what separates them.
    const glm::vec3 ahead(0, 0, -10), beside(8, 0, -10);
    EXPECT_GT(around(lit, ahead), around(lit, beside) + 40) << "the beam lights the road ahead";

    load(scene);
    // Set after load(), because the scene applies the night preset to these same settings while
    // loading and must not come later.
    settings->localLights = 0.0f;  // as by day, or where the optional lights are off
    Image unlit = drawFrame();
    EXPECT_NEAR(around(unlit, ahead), around(unlit, beside), 12) << "no beam without the lights";
    // Equal brightness alone would also hold if both points were lit, so the road ahead must be
    // darker than it was under the beam.
    EXPECT_LT(around(unlit, ahead), around(lit, ahead) - 40);
}

TEST_F(LookTest, AtNightEachStreetLampLightsTheScenerySquareUnderItWhereverItStandsInTheLightOrder) {
    // Two squares of static ground in cells of their own, each with a lamp over it: each merged square
    // is handed the lamps that reach it alone, and must be lit by its own.
    const glm::vec3 left(-32, 0, 0), right(32, 0, 0);
    // Camera, squares and lamps mirror each other about x = 0, which is what makes the final left
    // against right comparison fair.
    load([&](Scene& s) {
        placeCamera(s, {0, 55, 55}, {0, 0, 0});
        sunAndPreset(s, LightingPreset::night());
        for (glm::vec3 centre : {left, right}) {
            MeshDesc square;
            square.shape = MeshShape::Plane;
            square.size = {30, 0, 30};
            SceneObject& ground = s.createObject("Square");
            ground.transform().setLocalPosition(centre);
            ground.addComponent<MeshRenderer>(square, Material{{0.5f, 0.5f, 0.5f, 1}}).isStatic = true;
            SceneObject& lamp = s.createObject("Lamp");
            lamp.transform().setLocalPosition(centre + glm::vec3(0, 5, 0));
            lamp.addComponent<PointLight>();
        }
    });
    Image image = drawFrame();
    for (glm::vec3 centre : {left, right}) {
        SCOPED_TRACE(centre.x < 0 ? "left square" : "right square");
        // The square's inner near corner, 19 m from its lamp: beyond the lamp's 14 m.
        glm::vec3 outOfReach = centre + glm::vec3(centre.x < 0 ? 13 : -13, 0, 13);
        // The corner is still on the 30 m square, 2 m inside its edges, and some 51 m from the
        // other square's lamp, so neither lamp should brighten it.
        EXPECT_GT(around(image, centre), around(image, outOfReach) + 20) << "lit under its lamp";
    }
    EXPECT_NEAR(around(image, left), around(image, right), 8) << "both lamps light alike";
}

// Asks for far more samples than can be had and expects the renderer to settle for the context's
// maximum, with a single log line about it.
TEST(LookWindow, RendererDrawsWithWhatTheContextOffersWhenAskedForMoreAndSaysSoOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display; run under xvfb-run";
    Log log{Log::Echo::None};
    Engine engine{log};
    engine.services().add(std::make_unique<Input>());
    engine.services().add(std::make_unique<RenderSettings>());
    engine.services().add(std::make_unique<RenderSystem>(log));
    SdlBackendOptions options;
    options.window.width = 160;
    options.window.height = 120;
    options.window.vsync = false;
    options.renderer.multisamples = 64;  // no context offers this many
    // Declared after the log and the engine, so it is destroyed before both of them.
    auto backend = std::make_unique<SdlBackend>(log, options);
    backend->attach(engine);
    // An empty scene is enough: the frame has only to run, not to show anything.
    engine.scenes().registerScene(0, "Empty", [](Scene&) {});
    engine.loadSceneNow(0);
    engine.runFrame(1.0 / 60.0);
    GLint offered = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &offered);
    // A context that reports 0 samples must still give 1, the plain single sample per pixel.
    EXPECT_EQ(backend->renderer().samples(), std::max(1, static_cast<int>(offered)));
    int lines = 0;
    for (const std::string& line : log.tail())
        if (line.find("anti-aliasing") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // Reading the picture back at the window's width shows that the renderer still draws after
    // falling back.
    EXPECT_EQ(backend->renderer().readPixels().width(), 160);
}

}  // namespace
