/*
 * Asks the UI tree which object lies under a screen point and compares its name. Overlapping boxes
 * are laid out so that a chosen rule decides the answer: edges, stacking order, elements that let
 * points pass, or rotation. Points are in screen pixels with y down, while boxes are placed in
 * design pixels with y up, so the two must be converted when a case is worked out.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiText.h"
#include "platform/ui/UiTree.h"
#include "tests/ui/UiFixture.h"

using namespace uitest;
using engine::SceneObject;
using engine::UiTree;

namespace {

class UiHitTestTest : public UiFixture {
protected:
    std::string hitAt(glm::vec2 point) {
        SceneObject* hit = UiTree::raycast(engine, point);
        return hit ? hit->name() : "none";
    }
};

TEST_F(UiHitTestTest, CornerRectanglesTakePointsInsideAndOnTheirEdgesOnly) {
    ASSERT_TRUE(screen.resize(1920, 1080));
    load([](engine::Scene& s) {
        SceneObject& canvas = makeCanvas(s);
        // The right edge is (1280 - 157) * 1.5 = 1684.5 and the bottom edge (720 - 21) * 1.5 =
        // 1048.5; width and height lead to the other two.
        makeBox(canvas, "Brake", {1.0f, 0.0f}, {-157.0f, 21.0f}, {120.0f, 80.0f});
        makeBox(canvas, "Gas", {0.0f, 0.0f}, {100.0f, 21.0f}, {120.0f, 80.0f});
    });
    // At 1.5 pixels per design pixel: Brake spans x 1504.5..1684.5, y 928.5..1048.5; Gas x 150..330.
    struct Case {
        glm::vec2 point;
        const char* expected;
    };
    // Points exactly on an edge or corner count as hits, and one pixel further out misses.
    const Case cases[] = {
        {{1594.5f, 988.5f}, "Brake"}, {{1684.5f, 1048.5f}, "Brake"}, {{1504.5f, 928.5f}, "Brake"},
        {{1685.5f, 988.5f}, "none"},  {{1594.5f, 1049.5f}, "none"},  {{1594.5f, 927.5f}, "none"},
        {{240.0f, 988.5f}, "Gas"},    {{150.0f, 1048.5f}, "Gas"},    {{149.0f, 988.5f}, "none"},
        {{960.0f, 540.0f}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitAt(c.point), c.expected) << "at " << c.point.x << "," << c.point.y;
}

TEST_F(UiHitTestTest, TopmostWinsByCanvasOrderThenLaterSiblingsAndChildren) {
    load([](engine::Scene& s) {
        // The overlay comes first in the scene but sorts above the HUD.
        SceneObject& overlay = makeCanvas(s, "Overlay", 5);
        makeBox(overlay, "Popup", {0.5f, 0.5f}, {200.0f, 0.0f}, {100.0f, 100.0f});
        SceneObject& hud = makeCanvas(s, "Hud", 0);
        // At y = 360, Back spans x 340..940, Child 490..590, Front 590..890 and Popup 790..890. So
        // 840 lies in Popup, Front and Back at once, while 390 lies in Back alone.
        SceneObject& back = makeBox(hud, "Back", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 300.0f});
        makeBox(back, "Child", {0.5f, 0.5f}, {-100.0f, 0.0f}, {100.0f, 100.0f});
        makeBox(hud, "Front", {0.5f, 0.5f}, {100.0f, 0.0f}, {300.0f, 100.0f});
    });
    EXPECT_EQ(hitAt({540.0f, 360.0f}), "Child");  // a child over its parent
    EXPECT_EQ(hitAt({740.0f, 360.0f}), "Front");  // a later sibling over the earlier one's children
    EXPECT_EQ(hitAt({840.0f, 360.0f}), "Popup");  // a higher canvas over everything
    EXPECT_EQ(hitAt({390.0f, 360.0f}), "Back");
}

TEST_F(UiHitTestTest, HiddenAndNonTargetElementsLetThePointThrough) {
    load([](engine::Scene& s) {
        SceneObject& canvas = makeCanvas(s);
        makeBox(canvas, "Below", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
        makeBox(canvas, "Inactive", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}).setActive(false);
        makeBox(canvas, "Disabled", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f})
            .getComponent<engine::UiImage>()
            ->setEnabled(false);
        makeBox(canvas, "NoTarget", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f})
            .getComponent<engine::UiImage>()
            ->raycastTarget = false;
        SceneObject& label = canvas.createChild("Label");
        label.addComponent<engine::UiRect>().pinTo({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
        label.addComponent<engine::UiText>("Pause");
        SceneObject& shrunk = makeBox(canvas, "Shrunk", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
        // Zero scale collapses the box onto its centre, the very point tested, so an inclusive
        // edge test alone would report a hit.
        shrunk.getComponent<engine::UiRect>()->localScale = glm::vec2(0.0f);
    });
    EXPECT_EQ(hitAt({640.0f, 360.0f}), "Below");
    at("Canvas/Inactive").setActive(true);
    EXPECT_EQ(hitAt({640.0f, 360.0f}), "Inactive");
    // Disabling the canvas component takes its whole subtree out of hit testing while the objects
    // stay active.
    at("Canvas").getComponent<engine::UiCanvas>()->setEnabled(false);
    EXPECT_EQ(hitAt({640.0f, 360.0f}), "none");
}

TEST_F(UiHitTestTest, RotatedElementsAreHitInTheirTurnedShape) {
    load([](engine::Scene& s) {
        makeBox(makeCanvas(s), "Bar", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 20.0f})
            .getComponent<engine::UiRect>()
            ->localRotation = 90.0f;
    });
    // Turned by 90 degrees the bar covers x 630..650 and y 210..510. This point is outside the
    // unturned bar, and the next one, at x = 780, would be inside it.
    EXPECT_EQ(hitAt({640.0f, 220.0f}), "Bar");
    EXPECT_EQ(hitAt({780.0f, 360.0f}), "none");
}

}  // namespace
