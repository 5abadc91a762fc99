/*
 * Checks where UI rectangles land on the screen: canvas scaling, corner anchors, stretching,
 * scaling, rotation and the refusal of bad sizes. Tests build a small scene through load, then
 * compare the corners of a named object with positions worked out by hand. Rectangles are
 * described in design units with y upwards, while corners come back in screen pixels with y
 * downwards, so a bottom margin is measured as height minus y. The first suite repeats at several
 * screen sizes; the second starts from 1280 x 720.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/UiFixture.h"

using namespace uitest;
using engine::SceneObject;
using engine::UiCanvas;
using engine::UiRect;

namespace {

constexpr float kTolerance = 1e-3f;

struct ScreenCase {
    int width;
    int height;
};

// Runs every test once per screen size. The expected scale is computed here, apart from the
// canvas: 1080 x 2340 gives the ratios 0.84375 and 3.25, and the root of their product is about
// 1.656.
class UiLayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A refused resize is a fatal failure in SetUp, so GoogleTest skips the test body instead
        // of measuring on the wrong screen.
        ASSERT_TRUE(screen.resize(GetParam().width, GetParam().height));
    }
    float width() const { return static_cast<float>(GetParam().width); }
    float height() const { return static_cast<float>(GetParam().height); }
    // At an even match the scale is the geometric mean of the two ratios.
    float expectedScale() const { return std::sqrt(width() / 1280.0f * height() / 720.0f); }
};

TEST_P(UiLayoutTest, CanvasScalesTheDesignResolutionByTheLogAverageOfWidthAndHeight) {
    load([](engine::Scene& s) { makeCanvas(s); });
    const UiCanvas& canvas = *at("Canvas").getComponent<UiCanvas>();
    EXPECT_NEAR(canvas.scaleFactor(), expectedScale(), kTolerance);
    // The canvas size is in design units, so multiplying by the scale must give the screen back:
    // 1920 x 1080 has scale 1.5 and a canvas of 1280 x 720.
    EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), width(), kTolerance);
    EXPECT_NEAR(canvas.size().y * canvas.scaleFactor(), height(), kTolerance);
}

TEST_P(UiLayoutTest, CornerPinnedRectanglesKeepTheirDesignMarginsScaled) {
    load([](engine::Scene& s) {
        SceneObject& canvas = makeCanvas(s);
        makeBox(canvas, "Brake", {1.0f, 0.0f}, {-157.0f, 21.0f}, {120.0f, 80.0f});
        makeBox(canvas, "Gas", {0.0f, 0.0f}, {100.0f, 21.0f}, {120.0f, 80.0f});
    });
    float s = expectedScale();
    // Corners: bottom-left, top-left, top-right, bottom-right; screen y grows downwards.
    auto brake = corners("Canvas/Brake");
    // The margin is measured from the right edge because the box is pinned there. At 1920 x 1080
    // the 157 units become 235.5 pixels, which puts the edge at 1684.5.
    EXPECT_NEAR(width() - brake[2].x, 157.0f * s, kTolerance);
    EXPECT_NEAR(height() - brake[0].y, 21.0f * s, kTolerance);
    EXPECT_NEAR(brake[2].x - brake[1].x, 120.0f * s, kTolerance);
    EXPECT_NEAR(brake[0].y - brake[1].y, 80.0f * s, kTolerance);
    EXPECT_NEAR(brake[3].x, brake[2].x, kTolerance);
    EXPECT_NEAR(brake[3].y, brake[0].y, kTolerance);

    auto gas = corners("Canvas/Gas");
    EXPECT_NEAR(gas[0].x, 100.0f * s, kTolerance);
    EXPECT_NEAR(height() - gas[0].y, 21.0f * s, kTolerance);
    // The far edges add size to margin: 100 + 120 = 220 across and 21 + 80 = 101 up.
    EXPECT_NEAR(gas[2].x, 220.0f * s, kTolerance);
    EXPECT_NEAR(gas[2].y, height() - 101.0f * s, kTolerance);
}

TEST_P(UiLayoutTest, MovingAnchorsAndPositionAtRunTimeMovesTheRectangle) {
    load([](engine::Scene& s) {
        makeBox(makeCanvas(s), "Brake", {1.0f, 0.0f}, {-157.0f, 21.0f}, {120.0f, 80.0f});
    });
    UiRect& brake = *at("Canvas/Brake").getComponent<UiRect>();
    // Anchors and pivot change together; with the old pivot left in place, the new position would
    // refer to the bottom-right corner of the box.
    brake.anchorMin = brake.anchorMax = brake.pivot = {0.0f, 0.0f};
    // The operation is called by name with its arguments as text, so this also covers turning
    // "100" and "21" into numbers.
    brake.call("SetAnchoredPosition", {"100", "21"});
    float s = expectedScale();
    auto moved = corners("Canvas/Brake");
    EXPECT_NEAR(moved[0].x, 100.0f * s, kTolerance);
    EXPECT_NEAR(height() - moved[0].y, 21.0f * s, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutTest,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{1920, 1080},
                                           ScreenCase{1080, 2340}),
                         [](const auto& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

class UiRectTest : public UiFixture {};

TEST_F(UiRectTest, MatchFactorFollowsWidthAtZeroAndHeightAtOne) {
    ASSERT_TRUE(screen.resize(1080, 2340));
    load([](engine::Scene& s) { makeCanvas(s); });
    UiCanvas& canvas = *at("Canvas").getComponent<UiCanvas>();
    canvas.setMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(canvas.scaleFactor(), 1080.0f / 1280.0f, kTolerance);
    canvas.setMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas.scaleFactor(), 2340.0f / 720.0f, kTolerance);
    // A match outside 0..1 is clamped on the way in, so 7 reads back as exactly 1.
    canvas.setMatchWidthOrHeight(7.0f);
    EXPECT_EQ(canvas.matchWidthOrHeight(), 1.0f);
}

TEST_F(UiRectTest, StretchedChildFollowsItsParentsRectangleAndScaleAboutThePivot) {
    load([](engine::Scene& s) {
        SceneObject& panel = makeBox(makeCanvas(s), "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
        // The scale is set on the parent alone; both children must inherit it, in their size as
        // well as in their distance from the panel's centre.
        panel.getComponent<UiRect>()->localScale = {2.0f, 2.0f};
        UiRect& fill = panel.createChild("Fill").addComponent<UiRect>();
        fill.stretchToParent();
        fill.sizeDelta = {-20.0f, -20.0f};  // 10 px inset on every side
        makeBox(panel, "Close", {1.0f, 1.0f}, {-5.0f, -5.0f}, {30.0f, 30.0f});
    });
    auto fill = corners("Canvas/Panel/Fill");
    // The panel spans 440..840 x 260..460 before its scale of 2 about the screen centre.
    EXPECT_NEAR(fill[0].x, 640.0f - 2.0f * 190.0f, kTolerance);
    EXPECT_NEAR(fill[0].y, 360.0f + 2.0f * 90.0f, kTolerance);
    EXPECT_NEAR(fill[2].x, 640.0f + 2.0f * 190.0f, kTolerance);
    EXPECT_NEAR(fill[2].y, 360.0f - 2.0f * 90.0f, kTolerance);
    auto close = corners("Canvas/Panel/Close");
    // The button's top-right corner lies 5 units inside the panel's, at 200 - 5 = 195 across and
    // 100 - 5 = 95 up from the centre; its left edge is 30 further in, at 165.
    EXPECT_NEAR(close[2].x, 640.0f + 2.0f * 195.0f, kTolerance);
    EXPECT_NEAR(close[2].y, 360.0f - 2.0f * 95.0f, kTolerance);
    EXPECT_NEAR(close[0].x, 640.0f + 2.0f * 165.0f, kTolerance);
}

TEST_F(UiRectTest, RotationTurnsCounterClockwiseOnScreenAboutThePivot) {
    load([](engine::Scene& s) {
        SceneObject& wheel = makeBox(makeCanvas(s), "Wheel", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f});
        wheel.getComponent<UiRect>()->localRotation = 90.0f;
    });
    auto wheel = corners("Canvas/Wheel");
    // The unrotated bottom-left (590, 385) swings a quarter turn to the lower right of the centre.
    EXPECT_NEAR(wheel[0].x, 665.0f, kTolerance);
    EXPECT_NEAR(wheel[0].y, 410.0f, kTolerance);
    EXPECT_NEAR(wheel[2].x, 615.0f, kTolerance);
    EXPECT_NEAR(wheel[2].y, 310.0f, kTolerance);
}

TEST_F(UiRectTest, ObjectsOutsideACanvasHaveNoPlacementAndBadSizesAreRefused) {
    // The object sits at the scene's root with no canvas above it, so there is nothing to place it
    // against.
    load([](engine::Scene& s) { s.createObject("Loose").addComponent<UiRect>(); });
    EXPECT_FALSE(at("Loose").getComponent<UiRect>()->placement());
    EXPECT_FALSE(engine::UiEventSystem::centreOf(at("Loose")));

    EXPECT_FALSE(screen.resize(0, 720));
    // A refused size must leave the earlier one in force.
    EXPECT_EQ(screen.width(), 1280);
    UiCanvas canvas;
    EXPECT_THROW(canvas.setReferenceResolution({0.0f, 720.0f}), std::invalid_argument);
    EXPECT_EQ(canvas.referenceResolution(), glm::vec2(1280.0f, 720.0f));
}

}  // namespace
