/*
 * Feeds finger presses, moves and releases by id to LayoutGesture and checks the drag offset and
 * pinch spread it reports, both of which start again when one of its two fingers lands or lifts.
 */
#include <gtest/gtest.h>

#include "Scripts/LayoutGesture.h"

namespace {

TEST(LayoutGesture, OneFingerDragsAndTwoPinchWithoutAJumpWhenFingersComeAndGo) {
    LayoutGesture g;
    EXPECT_TRUE(g.press(1, {100.0f, 100.0f}));
    g.move(1, {130.0f, 90.0f});
    EXPECT_EQ(g.offset(), glm::vec2(30.0f, -10.0f));
    EXPECT_EQ(g.spread(), 1.0f);

    // A second finger lands: both measures start again from here.
    EXPECT_TRUE(g.press(2, {230.0f, 90.0f}));
    EXPECT_EQ(g.offset(), glm::vec2(0.0f));
    g.move(1, {80.0f, 90.0f});
    g.move(2, {280.0f, 90.0f});
    EXPECT_FLOAT_EQ(g.spread(), 2.0f) << "100 apart, now 200";
    EXPECT_EQ(g.offset(), glm::vec2(0.0f)) << "spread evenly, the middle stays";
    // Only the second finger moves, by (20, 20), so the middle goes half as far, from (180, 90) to
    // (190, 100).
    g.move(2, {300.0f, 110.0f});
    EXPECT_EQ(g.offset(), glm::vec2(10.0f, 10.0f));

    EXPECT_FALSE(g.press(3, {0.0f, 0.0f})) << "a third finger is not part of it";
    g.move(3, {500.0f, 500.0f});
    EXPECT_FALSE(g.holds(3));

    g.release(2);
    EXPECT_EQ(g.spread(), 1.0f);
    EXPECT_EQ(g.offset(), glm::vec2(0.0f)) << "the finger left drags on from where it is";
    g.release(1);
    EXPECT_FALSE(g.active());
}

TEST(LayoutGesture, TwoFingersOnOneSpotGiveNoSpreadToMeasureBy) {
    LayoutGesture g;
    g.press(1, {50.0f, 50.0f});
    g.press(2, {50.0f, 50.0f});
    // The fingers started 0 apart, so there is no ratio to form; the spread stays at 1.
    g.move(2, {150.0f, 50.0f});
    EXPECT_EQ(g.spread(), 1.0f);
}

}  // namespace
