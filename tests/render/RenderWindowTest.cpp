/*
 * Draws real frames in a window and checks the pixels that come out. Tests either load a small 3D
 * scene or use overlayOnly to put items on a plain blue background, then call drawFrame and sample
 * the image, whose row 0 is the top. Expected positions are computed from the same geometry that
 * was drawn. Tolerances are wide where light or text edges blend, while flat fills must match
 * exactly.
 */
#include <algorithm>
#include <filesystem>

#include <stb/stb_image.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMeasure.h"
#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

class RenderWindowTest : public rendertest::WindowFixture {
protected:
    /// One overlay provider drawing exactly these items; no camera, so the sky is the background.
    void overlayOnly(UiDrawList items) {
        // All three sky colours are the same blue, so any pixel that no item covers reads exactly
        // (0, 0, 255).
        settings->skyMaterial = {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
        // The key is the fixture itself, so removeOverlayProviders(this) takes the provider away
        // again. The items are captured by value because the provider runs after this function has
        // returned.
        render->addOverlayProvider(this, [items](UiDrawList& out) { out = items; });
        load([](Scene&) {});
    }

    static UiDrawItem rectItem(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
        UiDrawItem item;
        // Order is bottom left, top left, top right, bottom right, with y pointing down. A rect at
        // (40, 80) of size 240 by 60 gives (40, 140), (40, 80), (280, 80), (280, 140).
        item.corners = {
            {{topLeft.x, topLeft.y + size.y}, topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size}};
        item.color = color;
        return item;
    }
};

TEST_F(RenderWindowTest, SkyRunsFromTopColourOverheadToBottomColourBelow) {
    for (bool withCamera : {true, false}) {
        SCOPED_TRACE(withCamera ? "level camera" : "no camera");
        settings->skyMaterial = {{0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 1}};
        load([&](Scene& s) {
            // Eye and target share the same height, so the view is level and the horizon falls on
            // the middle row.
            if (withCamera) placeCamera(s, {0, 1, 0}, {0, 1, -10});
        });
        Image image = drawFrame();
        glm::u8vec4 top = image.pixel(kWidth / 2, 1), middle = image.pixel(kWidth / 2, kHeight / 2);
        glm::u8vec4 bottom = image.pixel(kWidth / 2, kHeight - 2);
        // The view does not reach straight up or down, so the outer rows are still mixed with the
        // horizon grey. Only a clear lead of one channel is required.
        EXPECT_GT(top.b, top.r + 60);
        EXPECT_GT(bottom.r, bottom.b + 60);
        EXPECT_NEAR(middle.r, 128, 12) << "the horizon colour sits at eye level";
        EXPECT_NEAR(middle.b, 128, 12);
    }
}

TEST_F(RenderWindowTest, BoxCastsASoftShadowOnlyWhenTheLightCastsShadows) {
    const glm::vec3 sunDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f));
    const glm::vec3 boxCentre(0, 3, 0);
    auto sceneWith = [&](ShadowMode mode) {
        // The mode is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time the scene is built. The other captures live as long as the test.
        return [&, mode](Scene& s) {
            placeCamera(s, {0, 9, 11}, {0, 0, 0});
            SceneObject& sun = s.createObject("Sun");
            // The sun points almost straight down, nearly parallel to the Y axis, so Z serves as
            // the up vector to keep the rotation well defined.
            sun.transform().setLocalRotation(glm::quatLookAt(sunDirection, glm::vec3(0, 0, 1)));
            sun.addComponent<DirectionalLight>().shadows = mode;
            MeshDesc ground;
            ground.shape = MeshShape::Plane;
            ground.size = {40, 0, 40};
            s.createObject("Ground").addComponent<MeshRenderer>(ground, Material{{0.8f, 0.8f, 0.8f, 1}});
            MeshDesc box;
            box.size = {2, 2, 2};
            SceneObject& crate = s.createObject("Crate");
            crate.transform().setLocalPosition(boxCentre);
            crate.addComponent<MeshRenderer>(box, Material{{0.9f, 0.3f, 0.1f, 1}});
        };
    };
    // Where the sun's ray through the box's centre meets the ground, and a point well clear of it.
    const glm::vec3 shadowSpot = boxCentre + sunDirection * (-boxCentre.y / sunDirection.y);

    load(sceneWith(ShadowMode::Soft));
    Image soft = drawFrame();
    // Both scenes place the camera identically, so pixel positions worked out once are valid for
    // both images.
    const glm::ivec2 inShadow = pixelOf(shadowSpot), inSun = pixelOf({-6, 0, 2});
    load(sceneWith(ShadowMode::None));
    Image none = drawFrame();

    float softShadow = brightness(soft.pixel(inShadow.x, inShadow.y));
    float softSun = brightness(soft.pixel(inSun.x, inSun.y));
    float noneShadow = brightness(none.pixel(inShadow.x, inShadow.y));
    float noneSun = brightness(none.pixel(inSun.x, inSun.y));
    EXPECT_LT(softShadow, softSun - 40) << "the spot under the box is in shadow";
    EXPECT_NEAR(noneShadow, noneSun, 6) << "without shadows the ground is evenly lit";
    EXPECT_GT(noneShadow, softShadow + 40);
    // This compares the same point in two images, so it can be stricter than the check above,
    // which compares two different points on the ground.
    EXPECT_NEAR(softSun, noneSun, 2) << "shadows leave the sunlit ground as it was";
}

TEST_F(RenderWindowTest, UnlitMaterialShowsItsOwnColourEvenInShadow) {
    load([&](Scene& s) {
        placeCamera(s, {0, 0, 5}, {0, 0, 0});
        SceneObject& sun = s.createObject("Sun");
        sun.transform().setLocalEulerDegrees({-90, 0, 0});
        sun.addComponent<DirectionalLight>();
        MeshDesc roof;
        // The roof hangs at y = 5, spans 10 units to each side and lies between the overhead sun
        // and the marker, so a lit marker would be darkened.
        roof.size = {20, 0.2f, 20};
        s.createObject("Roof")
            .addComponent<MeshRenderer>(roof, Material{})
            .transform()
            .setLocalPosition({0, 5, 0});
        MeshDesc marker;
        s.createObject("Marker").addComponent<MeshRenderer>(marker,
                                                            Material{{0.2f, 0.6f, 1.0f, 1}, {}, true});
    });
    glm::u8vec4 p = drawFrame().pixel(kWidth / 2, kHeight / 2);
    // The material's own colour scaled to bytes: 0.2 * 255 = 51, 0.6 * 255 = 153 and 1.0 * 255 =
    // 255.
    EXPECT_NEAR(p.r, 51, 2);
    EXPECT_NEAR(p.g, 153, 2);
    EXPECT_NEAR(p.b, 255, 2);
}

TEST_F(RenderWindowTest, TextIsDrawnInsideItsRectInItsColourAndAlignment) {
    const glm::vec2 at(40, 80), size(240, 60);
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        UiDrawItem label = rectItem(at, size, {1, 0, 0, 1});
        label.text = "HELLO";
        label.fontPixels = 36;
        label.align = align;
        // Takes away the label of the previous pass, which would otherwise be drawn along with the
        // new one. On the first pass there is nothing to remove.
        render->removeOverlayProviders(this);
        overlayOnly({label});
        Image image = drawFrame();
        // The left and right limits start at the opposite edges, so the first text pixel found
        // sets both.
        int inside = 0, outside = 0, left = kWidth, right = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                glm::u8vec4 p = image.pixel(x, y);
                // Keeps only pixels close to full red. Glyph edges blended with the blue sky are
                // skipped, so the measured extent can fall slightly short of the text width.
                if (p.r < 200 || p.b > 60) continue;
                bool within = x >= at.x && x < at.x + size.x && y >= at.y && y < at.y + size.y;
                (within ? inside : outside)++;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        EXPECT_GT(inside, 150);
        EXPECT_EQ(outside, 0);
        float textWidth = measureText("HELLO", 36);
        // For a text width w the left edge is expected at 40, at 280 - w, or at 40 + (240 - w) / 2
        // when centred.
        float expectedLeft = align == TextAlign::Left    ? at.x
                             : align == TextAlign::Right ? at.x + size.x - textWidth
                                                         : at.x + (size.x - textWidth) / 2;
        EXPECT_NEAR(left, expectedLeft, 6);
        EXPECT_NEAR(right, expectedLeft + textWidth, 6);
    }
}

TEST_F(RenderWindowTest, ShapesAndFillsCoverTheRightPartOfTheirRect) {
    struct Case {
        const char* name;
        UiShape shape;
        UiFill fill;
        float amount;
        glm::vec2 covered, uncovered;  // fractions of the rect, y down
    };
    // The sample points fix the direction of each fill: horizontal grows from the left, vertical
    // from the bottom, radial clockwise from the top. A radial quarter therefore covers the upper
    // right, and three quarters leave only the upper left open. The circle's outside point is
    // about 0.64 of a side from the centre, beyond the radius of 0.5.
    const Case cases[] = {
        {"horizontal half", UiShape::Rect, UiFill::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"vertical half", UiShape::Rect, UiFill::Vertical, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {"radial quarter", UiShape::Rect, UiFill::Radial, 0.25f, {0.7f, 0.3f}, {0.3f, 0.3f}},
        {"radial three quarters", UiShape::Rect, UiFill::Radial, 0.75f, {0.3f, 0.7f}, {0.3f, 0.3f}},
        {"circle", UiShape::Circle, UiFill::None, 1.0f, {0.5f, 0.5f}, {0.05f, 0.05f}},
        {"ring", UiShape::Ring, UiFill::None, 1.0f, {0.5f, 0.07f}, {0.5f, 0.5f}},
    };
    const glm::vec2 at(60, 20), size(200, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawItem image = rectItem(at, size, {0, 1, 0, 1});
        image.shape = c.shape;
        image.fill = c.fill;
        image.fillAmount = c.amount;
        render->removeOverlayProviders(this);
        overlayOnly({image});
        Image frame = drawFrame();
        // Fractions become pixels within the rect: (0.25, 0.5) gives 60 + 50 = 110 and 20 + 100 =
        // 120.
        glm::u8vec4 covered = frame.pixel(int(at.x + c.covered.x * size.x), int(at.y + c.covered.y * size.y));
        glm::u8vec4 uncovered =
            frame.pixel(int(at.x + c.uncovered.x * size.x), int(at.y + c.uncovered.y * size.y));
        // Exact equality works because the sample points lie away from the shapes' edges, where
        // colours would blend.
        EXPECT_EQ(covered, glm::u8vec4(0, 255, 0, 255));
        EXPECT_EQ(uncovered, glm::u8vec4(0, 0, 255, 255));
    }
}

TEST_F(RenderWindowTest, ScreenshotWritesThePngOrReportsWhyNot) {
    UiDrawItem corner = rectItem({0, 0}, {10, 10}, {1, 1, 0, 1});
    overlayOnly({corner});
    Image shown = drawFrame();
    const std::string path = (std::filesystem::temp_directory_path() / "render-test-screenshot.png").string();
    // Clears any file left by an earlier run, so the one read below must come from this call.
    std::filesystem::remove(path);
    ASSERT_TRUE(render->saveScreenshot(path));
    int w = 0, h = 0, channels = 0;
    // Asking for four channels gives four bytes per pixel whatever the file stores.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // GL reads its bottom row first. If the rows were not flipped on saving, this pixel would be
    // sky blue instead of the yellow corner.
    EXPECT_EQ(glm::u8vec4(png[0], png[1], png[2], png[3]), glm::u8vec4(255, 255, 0, 255))
        << "row 0 is the top";
    EXPECT_EQ(shown.pixel(0, 0), glm::u8vec4(255, 255, 0, 255));
    stbi_image_free(png);
    std::filesystem::remove(path);

    EXPECT_FALSE(render->saveScreenshot("/no/such/folder/shot.png"));
    EXPECT_TRUE(log.contains("cannot open '/no/such/folder/shot.png'"));
}

}  // namespace
