/*
 * Runs UI animations frame by frame and compares the rectangle and text with the poses expected at
 * chosen times. The first fixture maps bool parameters to named clips on a panel and freezes game
 * time, so movement there must come from real time. The second shows a popup whose default clip
 * starts on activation, and tries both clocks and both endings. Scenes are built first, because
 * the accessors look objects up by path and throw if they are absent.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiDefaultClip.h"
#include "platform/ui/UiText.h"
#include "tests/ui/UiFixture.h"

using namespace uitest;
using engine::SceneObject;
using engine::UiAnimator;
using engine::UiRect;

namespace {

class UiAnimatorTest : public UiFixture {
protected:
    void buildPausePanel() {
        load([](engine::Scene& s) {
            SceneObject& panel =
                makeBox(makeCanvas(s), "Pause", {0.5f, 0.5f}, {0.0f, 40.0f}, {400.0f, 300.0f});
            auto& animator = panel.addComponent<UiAnimator>();
            animator.playWhen("zoomin", true, "zoomin");
            animator.playWhen("zoomout", true, "zoomout");
            animator.playWhen("open", true, "open");
            // `open` has a clip for both values, while the zoom parameters have one for true
            // alone.
            animator.playWhen("open", false, "close");
        });
        engine.time().setTimeScale(0.0);  // the game is paused
    }
    UiRect& rect() { return *at("Canvas/Pause").getComponent<UiRect>(); }
    UiAnimator& animator() { return *at("Canvas/Pause").getComponent<UiAnimator>(); }
    // At 60 frames a second 0.35 s is 21 frames; adding a half before the cast rounds, so a
    // product just under 21 is not cut to 20.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(UiAnimatorTest, ZoomClipsScaleThePanelInRealTimeWhileTheGameIsPaused) {
    buildPausePanel();
    animator().setBool("zoomin", true);
    // The first pose is applied inside setBool, before a frame runs, so no frame shows the panel
    // at full size first.
    EXPECT_EQ(rect().localScale, glm::vec2(0.0f));
    frames(6);
    EXPECT_GT(rect().localScale.x, 0.0f);
    EXPECT_LT(rect().localScale.x, 1.0f);
    frames(9);  // a quarter second in all
    EXPECT_EQ(rect().localScale, glm::vec2(1.0f));
    EXPECT_FALSE(animator().isPlaying());
    EXPECT_TRUE(animator().getBool("zoomin"));

    animator().call("SetBool", {"zoomout", "1"});
    seconds(0.3);
    EXPECT_EQ(rect().localScale, glm::vec2(0.0f));
    EXPECT_EQ(engine.time().time(), 0.0);
}

TEST_F(UiAnimatorTest, OpenSlidesInFromOffScreenAndCloseSlidesBackOut) {
    buildPausePanel();
    animator().setBool("open", true);
    // A whole canvas height below its place: entirely off the bottom of the screen.
    auto start = rect().placement()->screenCorners();
    // The top edge rests at 360 - 40 - 150 = 170; one canvas height lower puts it at 890, below
    // the 720-pixel screen.
    EXPECT_GT(start[1].y, 720.0f);
    seconds(0.35);
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(0.0f, 40.0f));
    animator().setBool("open", false);
    seconds(0.35);
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(0.0f, 40.0f - 720.0f));
    EXPECT_EQ(animator().currentClip(), "close");
}

TEST_F(UiAnimatorTest, TheCurrentClipIsNotRestartedButAnotherParameterSwitchesClips) {
    buildPausePanel();
    animator().setBool("zoomin", true);
    seconds(0.3);
    animator().setBool("zoomin", false);  // unmapped: only the parameter changes
    animator().setBool("zoomin", true);   // zoomin is current: no restart
    EXPECT_EQ(rect().localScale, glm::vec2(1.0f));
    EXPECT_FALSE(animator().isPlaying());

    animator().setBool("zoomout", true);
    seconds(0.3);
    animator().setBool("zoomin", true);  // still true, but a different clip is current now
    EXPECT_TRUE(animator().isPlaying());
    EXPECT_EQ(animator().currentClip(), "zoomin");
    EXPECT_FALSE(animator().play("spin"));
    EXPECT_TRUE(log.contains("no clip 'spin'"));
}

TEST_F(UiAnimatorTest, DeactivatingThePanelPutsItsRestingPoseBack) {
    buildPausePanel();
    animator().setBool("zoomout", true);
    seconds(0.1);
    at("Canvas/Pause").setActive(false);
    EXPECT_EQ(rect().localScale, glm::vec2(1.0f));
    // With no current clip left, the same setBool below can start `zoomout` afresh; otherwise the
    // rule against restarting the current clip would ignore it.
    EXPECT_EQ(animator().currentClip(), "");
    at("Canvas/Pause").setActive(true);
    animator().setBool("zoomout", true);
    EXPECT_TRUE(animator().isPlaying());
}

class UiDefaultClipTest : public UiFixture {
protected:
    void buildScorePopup(bool deactivate, bool realTime) {
        load([=](engine::Scene& s) {
            // Created inactive, so the clip waits for setActive(true).
            SceneObject& popup = makeCanvas(s).createChild("Score", false);
            popup.addComponent<UiRect>().pinTo({0.5f, 0.5f}, {0.0f, 100.0f}, {200.0f, 50.0f});
            popup.addComponent<engine::UiText>("+100");
            auto& clip = popup.addComponent<engine::UiDefaultClip>();
            clip.deactivateWhenDone = deactivate;
            clip.realTime = realTime;
        });
    }
    SceneObject& popup() { return at("Canvas/Score"); }
    UiRect& rect() { return *popup().getComponent<UiRect>(); }
    engine::UiText& text() { return *popup().getComponent<engine::UiText>(); }
};

TEST_F(UiDefaultClipTest, AShownScoreRisesFadesAndHidesItself) {
    buildScorePopup(true, true);
    engine.time().setTimeScale(0.0);
    popup().setActive(true);
    frames(30);
    // The clip lasts one second, rising 80 while it fades to zero: after 30 of 60 frames y is 100
    // + 40 and opacity 0.5. The tolerance of 3 allows about two frames of offset, at 1.33 a frame.
    EXPECT_NEAR(rect().anchoredPosition.y, 140.0f, 3.0f);
    EXPECT_NEAR(text().opacity, 0.5f, 0.05f);
    frames(32);
    EXPECT_FALSE(popup().activeSelf());
    // Back at rest for the next showing, which starts from where the game placed it.
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(0.0f, 100.0f));
    rect().anchoredPosition = {-200.0f, 0.0f};
    popup().setActive(true);
    frames(30);
    // The rise is relative to the new place: from y = 0 it reaches 40 at half time, and x is left
    // alone.
    EXPECT_NEAR(rect().anchoredPosition.y, 40.0f, 3.0f);
    EXPECT_EQ(rect().anchoredPosition.x, -200.0f);
}

TEST_F(UiDefaultClipTest, ItCanStayInItsLastPoseAndFollowGameTime) {
    buildScorePopup(false, false);
    popup().setActive(true);
    frames(70);
    EXPECT_TRUE(popup().activeSelf());
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(0.0f, 180.0f));
    EXPECT_EQ(text().opacity, 0.0f);

    popup().setActive(false);
    // With game time stopped, the 30 frames below must leave the clip at its first pose, which a
    // clip on real time would not do.
    engine.time().setTimeScale(0.0);
    popup().setActive(true);
    frames(30);
    EXPECT_EQ(rect().anchoredPosition, glm::vec2(0.0f, 100.0f));
    EXPECT_EQ(text().opacity, 1.0f);
}

}  // namespace
