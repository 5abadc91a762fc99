/*
 * Tests what the render system collects from a scene when there is no window. The fixture
 * registers settings and system as engine services; each test loads a scene, runs frames and then
 * reads frame() or overlay(). Those reads trigger the collection, at most once per engine frame,
 * so a test has to run another frame before it can see a change to the scene. Covered are the
 * choice of camera and light, the order of local lights, overlay providers and the failing
 * screenshot.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpotLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "tests/core/EngineFixture.h"

namespace {

using namespace engine;

class RenderSystemTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The services take ownership of both objects. The raw pointers kept here only borrow
        // them.
        settings = &engine.services().add(std::make_unique<RenderSettings>());
        render = &engine.services().add(std::make_unique<RenderSystem>(log));
    }
    static Camera& camera(Scene& s, const char* name, int depth) {
        Camera& c = s.createObject(name).addComponent<Camera>();
        c.depth = depth;
        return c;
    }
    RenderSettings* settings = nullptr;
    RenderSystem* render = nullptr;
};

TEST_F(RenderSystemTest, HeadlessFrameHoldsTheLiveSceneWithoutGl) {
    settings->skyMaterial.top = {1, 0, 0, 1};
    load([](Scene& s) {
        camera(s, "Low", 0);
        camera(s, "First", 5).fieldOfViewDegrees = 40.0f;
        camera(s, "Tied", 5);
        // This camera has the highest depth, so it would win if disabled cameras were not skipped.
        camera(s, "Disabled", 9).setEnabled(false);
        SceneObject& sun = s.createObject("Sun");
        // Turning -90 degrees about X swings the forward axis from -Z to -Y, which is the
        // direction checked below.
        sun.transform().setLocalEulerDegrees({-90, 0, 0});
        sun.addComponent<DirectionalLight>().shadows = ShadowMode::None;
        // A second enabled light that must lose to the sun at first. It keeps its default shadow
        // mode, so the two can be told apart later.
        s.createObject("Moon").addComponent<DirectionalLight>();

        SceneObject& car = s.createObject("Car");
        car.transform().setLocalPosition({10, 0, 0});
        MeshDesc body;
        body.size = {2, 1, 4};
        car.createChild("Body").addComponent<MeshRenderer>(body, Material{{1, 0, 0, 1}});
        // Neither this renderer, on an inactive object, nor the disabled one on the car itself may
        // reach the frame, which leaves the body as the only mesh.
        car.createChild("Hidden", false).addComponent<MeshRenderer>();
        car.addComponent<MeshRenderer>().setEnabled(false);
    });
    frames(1);

    const RenderFrame& f = render->frame();
    ASSERT_TRUE(f.camera);
    EXPECT_EQ(f.camera->fieldOfViewDegrees, 40.0f)
        << "highest depth wins, ties go to the first in scene order";
    ASSERT_TRUE(f.light);
    EXPECT_NEAR(f.light->direction.y, -1.0f, 1e-5f) << "the sun shines along its forward axis";
    EXPECT_EQ(f.light->shadows, ShadowMode::None);
    ASSERT_EQ(f.meshes.size(), 1u);
    // Column 3 of the matrix is the translation. The body has no offset of its own, so the 10
    // comes from its parent.
    EXPECT_EQ(glm::vec3(f.meshes[0].world[3]), glm::vec3(10, 0, 0));
    ASSERT_NE(f.meshes[0].mesh, nullptr);
    EXPECT_FALSE(f.meshes[0].mesh->indices.empty());
    EXPECT_EQ(f.settings.skyMaterial.top, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(render->hasRenderer());

    // With the winner inactive, the other camera at depth 5 beats the one at depth 0.
    scene().findRoot("First")->setActive(false);
    scene().findRoot("Sun")->destroy();
    frames(1);  // the sun goes at the end of the frame, before anyone can read what it shows
    const RenderFrame& next = render->frame();
    ASSERT_TRUE(next.camera);
    EXPECT_EQ(next.camera->fieldOfViewDegrees, 60.0f) << "the tied camera takes over";
    ASSERT_TRUE(next.light);
    EXPECT_EQ(next.light->shadows, ShadowMode::Soft) << "the moon is the light now";
}

TEST_F(RenderSystemTest, PointAndSpotLightsComeInOneSceneOrderAndFollowTheirObjects) {
    load([](Scene& s) {
        float x = 0.0f;
        for (const char* kind : {"spot", "point", "off", "spot", "point"}) {
            SceneObject& o = s.createObject(kind);
            // The five lights stand at x = 0 to 4 in creation order, so x identifies each of them
            // in the results.
            o.transform().setLocalPosition({x++, 0, 0});
            if (std::string(kind) == "point")
                o.addComponent<PointLight>();
            else
                o.addComponent<SpotLight>().setEnabled(std::string(kind) == "spot");
        }
    });
    frames(1);
    auto order = [&] {
        std::vector<std::pair<float, bool>> seen;  // x, and whether it is a spot (a cone)
        // A real cosine is never below -1, so a value of -2 or less can only mean a light without
        // a cone.
        for (const LocalLightView& l : render->frame().localLights) seen.emplace_back(l.position.x, l.cosInner > -2.0f);
        return seen;
    };
    EXPECT_EQ(order(), (std::vector<std::pair<float, bool>>{{0, true}, {1, false}, {3, true}, {4, false}}));

    // Two objects share this name and the first one, at x = 1, is moved.
    scene().findPath("point")->transform().setLocalPosition({9, 0, 0});
    scene().root(2)->component(0).setEnabled(true);
    frames(1);
    // The moved light keeps second place although its x is now the largest: the order follows the
    // scene, not the position. The enabled light appears in its own place, between its neighbours.
    EXPECT_EQ(order(), (std::vector<std::pair<float, bool>>{{0, true}, {9, false}, {2, true}, {3, true}, {4, false}}));
}

TEST_F(RenderSystemTest, WithoutCameraOrLightOnlyTheSkyRemains) {
    load([](Scene& s) { s.createObject("Box").addComponent<MeshRenderer>(); });
    frames(1);
    EXPECT_FALSE(render->frame().camera);
    EXPECT_FALSE(render->frame().light);
    EXPECT_EQ(render->frame().meshes.size(), 1u);
}

TEST_F(RenderSystemTest, OverlayProvidersStackInOrderAndAFailingOneIsContained) {
    auto item = [](const char* text) {
        UiDrawItem i;
        i.text = text;
        return i;
    };
    // Only the addresses of these variables matter. Each serves as the key under which a provider
    // is added and can later be removed.
    int ui = 0, ads = 0, broken = 0, odd = 0;
    render->addOverlayProvider(&ui, [&](UiDrawList& out) { out.push_back(item("hud")); });
    render->addOverlayProvider(&broken, [](UiDrawList&) { throw std::runtime_error("widget exploded"); });
    // An int is not a std::exception, so this reaches the path that can only report an unknown
    // exception.
    render->addOverlayProvider(&odd, [](UiDrawList&) { throw 7; });
    render->addOverlayProvider(&ads, [&](UiDrawList& out) {
        out.clear();  // a provider that replaces its list does not wipe the others
        out.push_back(item("ad"));
    });
    load([](Scene&) {});
    frames(1);
    // Both failing providers were added between these two, so neither the items before them nor
    // the provider after them is lost.
    ASSERT_EQ(render->overlay().size(), 2u);
    EXPECT_EQ(render->overlay()[0].text, "hud");
    EXPECT_EQ(render->overlay()[1].text, "ad");
    EXPECT_TRUE(log.contains("widget exploded"));
    EXPECT_TRUE(log.contains("overlay provider failed: unknown exception"));

    render->removeOverlayProviders(&ui);
    frames(1);
    ASSERT_EQ(render->overlay().size(), 1u);
    EXPECT_EQ(render->overlay()[0].text, "ad");
}

TEST_F(RenderSystemTest, HeadlessTheFrameIsCollectedOnlyWhenReadAndThenOnce) {
    // Serves both as the provider's key and as the count of collections.
    int filled = 0;
    render->addOverlayProvider(&filled, [&](UiDrawList&) { ++filled; });
    load([](Scene& s) { s.createObject("Box").addComponent<MeshRenderer>(); });
    frames(5);
    EXPECT_EQ(filled, 0) << "nobody draws headless, so nothing is collected in the frame";
    EXPECT_EQ(render->frame().meshes.size(), 1u);
    render->overlay();
    EXPECT_EQ(filled, 1) << "one collection serves both reads";

    scene().findRoot("Box")->transform().setLocalPosition({4, 0, 0});
    frames(1);
    ASSERT_EQ(render->frame().meshes.size(), 1u);
    EXPECT_EQ(glm::vec3(render->frame().meshes[0].world[3]), glm::vec3(4, 0, 0)) << "read after a frame, it is new";
    // Three reads of the frame followed the move, yet only one more collection took place.
    EXPECT_EQ(filled, 2);
}

TEST_F(RenderSystemTest, ScreenshotWithoutAWindowFailsAndSaysWhy) {
    load([](Scene&) {});
    frames(1);
    EXPECT_FALSE(render->saveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(log.contains("no GL context"));
}

}  // namespace
