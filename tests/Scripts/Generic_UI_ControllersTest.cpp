/*
 * Drives the in-level buttons and dialogues: pausing, replaying, restarting, continuing after a
 * failure and the animated panel. Each test starts a level, presses buttons or the back key, and
 * then checks the visible dialogue, the time scale, the ads and the calls noted by the hub.
 * hub->take() hands over those calls and empties the list, so a take() with an unused result marks
 * the point from which the next one counts. Interstitials are dismissed before the test goes on to
 * the next button.
 */
#include <gmock/gmock.h>

#include "Scripts/EventManager.h"
#include "Scripts/PlayerNotice.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "tests/Scripts/HudFixture.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Generic_UI_ControllersTest : public HudFixture {
protected:
    int levelno() { return prefs->getInt("levelno"); }
};

TEST_F(Generic_UI_ControllersTest, TheBackKeyPausesAndResumesUntilTheLevelIsOver) {
    startLevel();
    backKey();
    EXPECT_TRUE(shown("PauseDialoge"));
    EXPECT_EQ(engine.time().timeScale(), 0.0);
    EXPECT_THAT(mrecs(), ElementsAre("mrec-0"));
    // The order counts: the pause is announced before the click sound.
    EXPECT_THAT(hub->take(), ElementsAre("GamePause 1", "ClickSound"));
    EXPECT_TRUE(interstitialAppears()) << "the remote switch is on";
    dismiss();

    backKey();
    EXPECT_FALSE(shown("PauseDialoge"));
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    EXPECT_THAT(mrecs(), IsEmpty());
    EXPECT_THAT(hub->take(), ElementsAre("GamePause 0", "ClickSound"));

    EventManager::GameFailEvent.raise();
    // Stops the clock by hand, as behind a result. A resume that got through would set it back to
    // 1.0 and be noticed.
    engine.time().setTimeScale(0.0);
    hub->take();
    backKey();
    click("PauseButton");
    // Third way in after the back key and the button: a direct resume must be ignored too once the
    // level is over.
    buttons().GamePause(false);
    EXPECT_FALSE(shown("PauseDialoge"));
    EXPECT_EQ(engine.time().timeScale(), 0.0) << "a resume behind a result would run the clock on";
    EXPECT_THAT(hub->take(), IsEmpty());
}

TEST_F(Generic_UI_ControllersTest, WithTheRemoteSwitchOffPausingShowsNoInterstitial) {
    RemoteConfigManager::Instance()->showAd = false;
    startLevel();
    click("PauseButton");
    EXPECT_TRUE(shown("PauseDialoge"));
    EXPECT_FALSE(interstitialAppears());
}

TEST_F(Generic_UI_ControllersTest, ReplayStepsTheLevelBackOnceAndNextLevelLeavesIt) {
    struct Case {
        const char* button;
        int before, after;
        int scene;
    };
    // Replay takes 6 to 5, next level and menu leave 6 alone, and replay at 1 stays at 1 because
    // there is no level below it. The last column is the scene expected afterwards, 1 for the menu
    // and 2 for the level.
    const Case cases[] = {
        {"GameCompleteDialoge/Panel/ReplayButton", 6, 5, 2},
        {"GameCompleteDialoge/Panel/NextLevelButton", 6, 6, 2},
        {"GameCompleteDialoge/Panel/MenuButton", 6, 6, 1},
        {"GameCompleteDialoge/Panel/ReplayButton", 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.before));
        prefs->setInt("rateuscount", -1);
        startLevel();
        EventManager::GameCompleteEvent.raise();
        engine.time().setTimeScale(0.0);
        run(1.2);
        dismiss();
        // Set after the level has been completed, so nothing that completion does to the stored
        // level can disturb the starting value.
        prefs->setInt("levelno", c.before);
        engine::SceneObject& button = at(c.button);
        hub->take();
        // Two taps before the load happens, as a quick double tap lands.
        button.getComponent<engine::UiButton>()->click();
        // The second tap must do nothing: stepping back twice would turn 6 into 4, and a second
        // "ClickSound" would fail the check below.
        button.getComponent<engine::UiButton>()->click();
        EXPECT_EQ(engine.time().timeScale(), 1.0);
        EXPECT_THAT(hub->take(), ElementsAre("ClickSound"));
        // The scene change waits for the next frame, so the scene index is only worth reading
        // after it.
        frames(1);
        EXPECT_EQ(levelno(), c.after);
        EXPECT_EQ(sceneIndex(), c.scene);
    }
}

TEST_F(Generic_UI_ControllersTest, RestartLoadsTheLevelAgainWithTimeRunning) {
    prefs->setInt("levelno", 4);
    startLevel();
    click("PauseButton");
    run(1.2);
    dismiss();
    click("PauseDialoge/Panel/RestartButton");
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    // The scene index is 2 before and after a restart, so the vanished pause dialogue is what
    // shows the reload.
    EXPECT_FALSE(shown("PauseDialoge")) << "a fresh scene";
    EXPECT_EQ(levelno(), 4);
    EXPECT_EQ(sceneIndex(), 2);
}

TEST_F(Generic_UI_ControllersTest, WatchingAVideoNeedsOneReady) {
    startLevel();
    EventManager::GameFailEvent.raise();
    // Filling has to stop before the loaded video is spent, or its replacement would load and make
    // a video available again.
    ads->setFill(engine::ads::FillMode::Never, 0.0, 1);
    ads->closeFullscreen();
    // Spend the rewarded video that is loaded; the next load gets no fill.
    AdsManager::Instance->ShowRewardedVideo();
    ads->closeFullscreen();
    run(4.0);
    ASSERT_FALSE(AdsManager::Instance->CheckRewardedVideoIsAvailable());
    engine.time().setTimeScale(0.0);
    // Shown so that the refused tap has something to hide; the empty list further down proves that
    // it did.
    AdsManager::Instance->Show_mRecBanner();
    hub->take();
    click("GameFailDialoge/Panel/ContinueButton");
    EXPECT_THAT(hub->take(), IsEmpty()) << "no reset, no click";
    EXPECT_EQ(engine.time().timeScale(), 0.0);
    EXPECT_TRUE(shown("GameFailDialoge"));
    EXPECT_THAT(mrecs(), IsEmpty());
    ASSERT_TRUE(shown("PlayerNotice/Box")) << "the player is told why nothing happened";
    EXPECT_EQ(text("PlayerNotice/Box"), "No video available right now");
    // The time scale is still 0 here, so a notice timed by the game clock would never go away.
    run(PlayerNotice::kShownSeconds + 0.1);
    EXPECT_FALSE(shown("PlayerNotice/Box")) << "gone in real time over the frozen level";

    click("GameFailDialoge/Panel/ContinueButton");
    click("GameFailDialoge/Panel/RestartButton");
    EXPECT_TRUE(engine.scenes().loadPending() || sceneIndex() == 2) << "the other buttons still work";
    frames(1);
    EXPECT_FALSE(shown("GameFailDialoge")) << "a fresh level";
}

TEST_F(Generic_UI_ControllersTest, TheAnimatedPanelOpensClosesAndOpens) {
    startLevel();
    engine::SceneObject& panel = at("PauseDialoge");
    auto& animator = panel.addComponent<engine::UiAnimator>();
    std::vector<std::string> states;
    for (int i = 0; i < 3; ++i) {
        buttons().SteeringBtn(panel);
        // Joins both flags, so a panel with both set reads "openclose" and one with neither reads
        // as empty; either would fail. The third press shows that "close" is cleared when the
        // panel opens again.
        states.push_back(std::string(animator.getBool("open") ? "open" : "") + (animator.getBool("close") ? "close" : ""));
    }
    EXPECT_THAT(states, ElementsAre("open", "close", "open"));
}

}  // namespace
}  // namespace gametest
