/*
 * Walks through the menu's panels and checks which requests, clicks and ads each button causes,
 * how the panels are animated in and out, and what reaches the store, the labels and the sound
 * device. Tests enter the menu, act by button, back key, pointer or raised event, let frames pass
 * and then read the journal and the components. Two memories matter throughout: the panel last
 * requested (prevState) and the panel to return to (lastActiveState), which settings, exit and
 * header requests leave alone. Reading the journal or the interstitial count also resets it, so
 * each check covers only what happened since the previous one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Scripts/BestTimes.h"
#include "Scripts/LevelGridStars.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "tests/scenes/MenuFixture.h"

using menutest::MenuFixture;

namespace {

using Lines = std::vector<std::string>;

// The tests call enterMenu themselves, because some must fill the store first or choose a start
// too early for any ad to have loaded.
class MenuPanels : public MenuFixture {};

/// One press on the way through the menu and what it must cause.
struct Step {
    const char* press;  ///< a button under the canvas, or "back" for the back key
    // Compared as a whole, so the order counts: some buttons raise their request before the click
    // and others after it.
    Lines raised;       ///< panel requests and clicks, in order
    int remembered;     ///< the remembered panel afterwards
    // Counted since the step before, not since the menu opened.
    int interstitials;  ///< interstitials asked for
};

TEST_F(MenuPanels, EveryButtonRequestsItsPanelAndRemembersTheRightOne) {
    enterMenu();
    EXPECT_EQ(panels().prevState, eMenuPanelState::HeaderPanel);
    // The rows form one continuous walk and cannot be reordered. Closing settings requests the
    // remembered panel, so the same button gives request 1 early on and request 2 after the
    // garage. The ad counts belong to the sequence too: the last request 8 asks for no
    // interstitial, although the three before it did. Buttons are clicked by path, so one on a
    // panel that has been sent out can still be pressed.
    const std::vector<Step> steps = {
        {"HeaderPanel/TapToPlayButton", {"request 1", "click"}, 1, 1},
        {"ModePanel/BackButton", {"click", "request 6"}, 1, 0},
        {"HeaderPanel/SettingsButton", {"request 3", "click"}, 1, 0},
        {"SettingPanel/Card/Face/CloseButton", {"request 1", "click"}, 1, 0},
        {"ModePanel/DayButton", {"click", "request 2"}, 2, 1},
        {"GaragePanel/PlayButton", {"click", "request 4"}, 4, 1},
        {"LevelsPanel/BackButton", {"click", "request 2"}, 2, 0},
        {"GaragePanel/BackButton", {"click", "request 1"}, 1, 0},
        {"ModePanel/BackButton", {"click", "request 6"}, 1, 0},
        {"HeaderPanel/GarageButton", {"click", "request 2"}, 2, 0},
        {"HeaderPanel/SettingsButton", {"request 3", "click"}, 2, 0},
        {"SettingPanel/Card/Face/CloseButton", {"request 2", "click"}, 2, 0},
        {"HeaderPanel/ExitButton", {"request 8", "click"}, 2, 1},
        {"ExitPanel/Card/Face/NoButton", {"request 2", "click"}, 2, 0},
        {"HeaderPanel/ExitButton", {"request 8", "click"}, 2, 1},
        {"back", {"request 2"}, 2, 0},
        {"back", {"request 8"}, 2, 1},
        {"back", {"request 2"}, 2, 0},
        {"back", {"request 8"}, 2, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        if (std::string(step.press) == "back")
            backKey();
        else
            press(step.press);
        EXPECT_EQ(journalOfMenu.take(), step.raised);
        EXPECT_EQ(static_cast<int>(controllers().lastActiveState), step.remembered);
        EXPECT_EQ(interstitialsAsked(), step.interstitials);
    }
}

TEST_F(MenuPanels, TheBackKeyTogglesTheExitConfirmationAndReturnsToTheModePanelNotTheHeader) {
    enterMenu();
    press("HeaderPanel/TapToPlayButton");
    press("ModePanel/BackButton");
    // Drops the interstitial asked for by TapToPlay, so that the final count covers the two back
    // keys alone.
    interstitialsAsked();
    journalOfMenu.take();
    backKey();
    EXPECT_TRUE(controllers().isExit);
    EXPECT_EQ(panels().prevState, eMenuPanelState::ExitPanel);
    backKey();
    EXPECT_FALSE(controllers().isExit);
    // The header was on show, but its request never replaced the remembered mode panel, and that
    // is where the second back key leads.
    EXPECT_EQ(panels().prevState, eMenuPanelState::ModeSelectionPanel);
    EXPECT_EQ(journalOfMenu.take(), (Lines{"request 8", "request 1"}));
    EXPECT_EQ(interstitialsAsked(), 1);
}

TEST_F(MenuPanels, APanelSentOutStaysActiveAndEachParameterIsClearedAFifthOfASecondLater) {
    enterMenu();
    auto& header = *find("MenuCanvas/HeaderPanel")->getComponent<engine::UiAnimator>();
    frames(20);  // past the clearing of the start's own zoom-in
    // The header is already the last panel, so this one request both sends it out and brings it
    // in. Both parameters are set, and the zoom-in is the clip that plays.
    Menu_EventManager::CurrentPanelStateEvent.raise(eMenuPanelState::HeaderPanel);
    EXPECT_TRUE(header.getBool("zoomout"));
    EXPECT_TRUE(header.getBool("zoomin"));
    EXPECT_EQ(header.currentClip(), "zoomin");
    // Brackets the moment of clearing: still set after 11 frames, gone after 13, which fits a
    // fifth of a second at 60 frames a second.
    frames(11);
    EXPECT_TRUE(header.getBool("zoomin"));
    frames(2);
    EXPECT_FALSE(header.getBool("zoomin"));
    EXPECT_FALSE(header.getBool("zoomout"));

    press("HeaderPanel/TapToPlayButton");
    EXPECT_EQ(header.currentClip(), "zoomout");
    frames(30);
    EXPECT_TRUE(shown("MenuCanvas/HeaderPanel")) << "sent out by its clip, never hidden";
    EXPECT_TRUE(shown("MenuCanvas/ModePanel"));
}

TEST_F(MenuPanels, ARequestForAStateWithoutAPanelSendsTheLastOneOutAndNothingAfterIt) {
    enterMenu();
    auto& header = *find("MenuCanvas/HeaderPanel")->getComponent<engine::UiAnimator>();
    frames(20);
    Menu_EventManager::CurrentPanelStateEvent.raise(eMenuPanelState::InfoPanel);
    EXPECT_TRUE(header.getBool("zoomout"));
    // Lets the zoomout parameter clear, so that finding it set below could only mean the header
    // had been sent out a second time.
    frames(20);
    Menu_EventManager::CurrentPanelStateEvent.raise(eMenuPanelState::ModeSelectionPanel);
    // The request without a panel left nothing to send out, so the header is not touched again.
    EXPECT_FALSE(header.getBool("zoomout"));
    EXPECT_EQ(panels().prevState, eMenuPanelState::ModeSelectionPanel);
}

TEST_F(MenuPanels, PlayShowsTheLoadingPanelAndLoadsTheGameplayScene) {
    enterMenu();
    press("HeaderPanel/TapToPlayButton");
    press("ModePanel/NightButton");
    press("GaragePanel/PlayButton");
    journalOfMenu.take();
    // Clicked directly because press() would also run a frame, and that frame replaces the menu
    // scene before the loading panel could be looked at.
    find("MenuCanvas/LevelsPanel/PlayButton")->getComponent<engine::UiButton>()->click();
    EXPECT_EQ(journalOfMenu.take(), (Lines{"click", "request 7"}));
    EXPECT_TRUE(shown("MenuCanvas/LoadingPanel"));
    EXPECT_EQ(controllers().lastActiveState, eMenuPanelState::LoadingPanel);
    frames(1);
    EXPECT_EQ(sceneIndex(), 2);
    // The chosen mode outlives the scene change in two places, a static member and the store. The
    // fixture's TearDown resets the static one for the next test.
    EXPECT_EQ(Menu_UI_Controllers::modeSelectionState, eModeState::Advanced);
    EXPECT_EQ(prefs->getInt("mode"), 2);
}

TEST_F(MenuPanels, PlayPressedTwiceInOneFrameLoadsOnceAndLaterRequestsAreIgnoredQuietly) {
    enterMenu();
    press("HeaderPanel/TapToPlayButton");
    press("ModePanel/DayButton");
    press("GaragePanel/PlayButton");
    // Without this wait, a zoomin left over from an earlier request could be mistaken for an
    // answer to the header request below.
    run(0.5);  // every clip's parameter cleared again
    const std::size_t mark = journal.size();
    auto& play = *find("MenuCanvas/LevelsPanel/PlayButton")->getComponent<engine::UiButton>();
    play.click();
    play.click();
    // Comes after the load was asked for but before the frame that carries it out, so the loading
    // panel must stay the last one and the header must not move.
    Menu_EventManager::CurrentPanelStateEvent.raise(eMenuPanelState::HeaderPanel);
    EXPECT_EQ(panels().prevState, eMenuPanelState::LoadingPanel);
    EXPECT_FALSE(find("MenuCanvas/HeaderPanel")->getComponent<engine::UiAnimator>()->getBool("zoomin"));
    frames(1);
    EXPECT_EQ(sceneIndex(), 2);
    // A second load or a request that failed on the way would show up as an error line in the
    // services' journal.
    for (const std::string& line : since(mark)) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

TEST_F(MenuPanels, TheWatchVideoButtonsFollowTheRewardedAdOnlyAtTheStart) {
    enterMenu(0.5f);  // the menu opens before any rewarded ad has loaded
    EXPECT_FALSE(shown("MenuCanvas/HeaderPanel/WatchVideoButton"));
    // Long enough for a rewarded ad to load. The button stays hidden all the same, since its
    // visibility was settled when the menu started.
    run(12.0);
    ASSERT_TRUE(manager().CheckRewardedVideoIsAvailable());
    EXPECT_FALSE(shown("MenuCanvas/HeaderPanel/WatchVideoButton"));
}

TEST_F(MenuPanels, ARewardedVideoPaysFiveHundredAtOnce) {
    enterMenu();
    ASSERT_TRUE(shown("MenuCanvas/HeaderPanel/WatchVideoButton"));
    press("HeaderPanel/WatchVideoButton");
    // Read after the single frame of the press, so the reward does not wait for the video to end.
    // The default of -1 would expose a missing entry.
    EXPECT_EQ(prefs->getInt("cash", -1), 500);
    for (const char* label : {"HeaderPanel/Cash/Amount", "ModePanel/Cash/Amount", "GaragePanel/Cash/Amount",
                              "LevelsPanel/Cash/Amount"})
        EXPECT_EQ(text("MenuCanvas/" + std::string(label)), "$   :   500") << label;
    EXPECT_TRUE(logged("ShowAppLovin Rewarded Video At Adsmanager"));
}

TEST_F(MenuPanels, WithoutARewardedAdTheVideoButtonPaysNothing) {
    enterMenu(0.5f);
    // Calls the handler itself, since the button is hidden when no ad has loaded.
    controllers().WatchVideoNow();
    EXPECT_FALSE(prefs->hasKey("cash"));
    EXPECT_TRUE(journalOfMenu.take().empty());
}

TEST_F(MenuPanels, TheCashLabelsShowWhatAPurchaseWouldSpend) {
    enterMenu();
    EXPECT_EQ(text("MenuCanvas/HeaderPanel/Cash/Amount"), "$   :   0");
    prefs->setInt("cash", 2000);
    // The labels are brought up to date by this event after the direct write to the store.
    Menu_EventManager::SetScoreEvent.raise();
    EXPECT_EQ(text("MenuCanvas/GaragePanel/Cash/Amount"), "$   :   2000");
    // One label for each of the header, mode, garage and levels panels.
    EXPECT_EQ(panels().scoreText.size(), 4u);
}

TEST_F(MenuPanels, AFreshInstallHasMusicAndSoundFromTheFirstScreen) {
    enterMenu();
    EXPECT_EQ(prefs->getInt("music", -1), 1);
    EXPECT_EQ(prefs->getInt("sound", -1), 1);
    EXPECT_EQ(prefs->getInt("levelno", -1), 1);
    // Stays false when no source holds the music clip, so a missing source fails the test as well
    // as a silent one.
    bool musicPlays = false;
    for (const auto& state : audio->sourceStates())
        if (state.clip == "music") musicPlays = state.playing;
    EXPECT_TRUE(musicPlays);
    // Discards sounds played while the menu opened, leaving only the click of the next press to be
    // counted.
    audio->takeOneShots();
    press("HeaderPanel/TapToPlayButton");
    const auto shots = audio->takeOneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "click");
}

TEST_F(MenuPanels, DraggingTheTiltSliderStoresEveryStepWithoutAClick) {
    enterMenu(0.5f);  // before any full-screen ad could take the finger
    press("HeaderPanel/SettingsButton");
    // Gives the settings panel time to come in, because the centre is measured once and all later
    // pointer positions are offsets from it.
    frames(30);
    journalOfMenu.take();
    engine::SceneObject& slider = *find("MenuCanvas/SettingPanel/Card/Face/TiltSlider");
    const glm::vec2 centre = *engine::UiEventSystem::centreOf(slider);
    auto& input = engine.get<engine::Input>();
    input.pointerEvent(1, centre, true);
    frames(1);
    float last = prefs->getFloat("tiltsensitivity", -1.0f);
    EXPECT_NEAR(last, 0.5f, 0.02f);
    // Offsets from the centre, not from the previous position: -120 lies 60 further left than -60.
    // Each one has to change the stored value, so 130 must still fall short of the top that 400
    // reaches.
    for (float dx : {-60.0f, -120.0f, 40.0f, 130.0f, 400.0f}) {
        input.pointerMove(1, centre + glm::vec2(dx, 0.0f));
        frames(1);
        const float stored = prefs->getFloat("tiltsensitivity", -1.0f);
        EXPECT_NE(stored, last) << "moved by " << dx;
        EXPECT_EQ(stored, slider.getComponent<engine::UiSlider>()->value());
        last = stored;
    }
    EXPECT_EQ(last, 1.0f) << "past the end of the track the value stays at its top";
    // The release ends the drag at the same place, and even then no click or panel request may
    // have been raised.
    input.pointerEvent(1, centre + glm::vec2(400.0f, 0.0f), false);
    frames(1);
    EXPECT_TRUE(journalOfMenu.take().empty());
}

}  // namespace

namespace {

TEST_F(MenuPanels, TheLevelGridLightsTheStarsKeptForTheModeBeingChosen) {
    // The key's second argument is false for day and true for night. Level 2 holds different
    // counts for the two modes, so a mix-up would show.
    prefs->setInt(BestTimes::starsKey(1, false), 3);
    prefs->setInt(BestTimes::starsKey(2, false), 1);
    prefs->setInt(BestTimes::starsKey(2, true), 2);
    enterMenu();
    auto lit = [&](int level) {
        int n = 0;
        // Each comparison yields 0 or 1, so the sum is the number of stars in the earned colour.
        for (int s = 1; s <= 3; ++s)
            n += find("MenuCanvas/LevelsPanel/Grid/Level0" + std::to_string(level) + "/Star" + std::to_string(s))
                     ->getComponent<engine::UiImage>()
                     ->color == LevelGridStars::kEarned;
        return n;
    };
    press("HeaderPanel/TapToPlayButton");
    press("ModePanel/DayButton");
    press("GaragePanel/PlayButton");
    EXPECT_EQ(lit(1), 3);
    EXPECT_EQ(lit(2), 1);
    EXPECT_EQ(lit(3), 0);

    press("LevelsPanel/BackButton");
    press("GaragePanel/BackButton");
    press("ModePanel/NightButton");
    press("GaragePanel/PlayButton");
    // Level 1 has stars by day only, so 0 proves that the three lit before were put out and not
    // just left over.
    EXPECT_EQ(lit(1), 0);
    EXPECT_EQ(lit(2), 2);
}

}  // namespace
