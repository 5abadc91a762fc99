/*
 * Checks the level's HUD by raising game events and clicking its buttons, then reading what is
 * shown, stored and advertised. A test sets the stored values first, calls startLevel() and raises
 * an event; where an ad covers the screen, it is dismissed before the test goes on. Several tests
 * replay a level within one body, so values held by classes, such as the failure count and the
 * clock, carry over between rounds. The first end of a level decides its dialog, and later ones
 * are ignored.
 */
#include <gmock/gmock.h>

#include "Scripts/EventManager.h"
#include "platform/ui/UiImage.h"
#include "tests/Scripts/HudFixture.h"

namespace gametest {
namespace {

using engine::ads::AdFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UIManagerTest : public HudFixture {
protected:
    float fill() { return at("ParkingBar/Fill").getComponent<engine::UiImage>()->fillAmount(); }
};

// The clock and the points scored go in; reward and timeLeft are the exact texts the result dialog
// must show.
struct Completion {
    const char* name;
    int minutes;
    float seconds;
    std::vector<int> scored;
    const char* reward;
    const char* timeLeft;
};

TEST_F(UIManagerTest, ACompletedLevelPaysFourPerSecondLeftAndPerPointAndShowsItsAds) {
    // First row: 90.5 s * 4 = 362 and 300 points * 4 = 1200 give 1562. Last row: 7.9 * 4 + 100 * 4
    // = 431.6, cut to 431. A clock below zero is taken as zero, so it never lowers the cash.
    const Completion cases[] = {
        {"a minute and a half left, 300 points", 1, 30.5f, {100, 200}, "1562", "01 : 30"},
        {"nothing left, no points", 0, 0.0f, {}, "0", "00 : 00"},
        {"a clock run past zero pays nothing", 0, -0.6f, {}, "0", "00 : 00"},
        {"single-digit seconds", 0, 7.9f, {100}, "431", "00 : 07"},
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->setInt("cash", 1000);
        prefs->setInt("rateuscount", -1);  // the result, never the prompt
        startLevel();
        int points = 0;
        for (int p : c.scored) {
            EventManager::SetScoreTextEvent.raise(p);
            points += p;
        }
        // Set after the level has started and right before the completion, with no frame between,
        // so the clock cannot run down in the meantime.
        Timer::min = c.minutes;
        Timer::sec = c.seconds;
        EventManager::GameCompleteEvent.raise();

        EXPECT_TRUE(shown("GameCompleteDialoge"));
        EXPECT_EQ(text("GameCompleteDialoge/Panel/RewardText"), c.reward);
        // Points reach the cash twice: once as they are scored and again through the reward. The
        // first case ends at 1000 + 300 + 1562 = 2862.
        int cash = 1000 + points + std::stoi(c.reward);
        EXPECT_EQ(prefs->getInt("cash"), cash);
        EXPECT_EQ(text("GameCompleteDialoge/Panel/CashText"), std::to_string(cash));
        EXPECT_EQ(text("GameCompleteDialoge/Panel/TimeText"), c.timeLeft);
        EXPECT_TRUE(Constants::levelOver);
        EXPECT_THAT(mrecs(), ElementsAre("mrec-0"));
        EXPECT_TRUE(interstitialAppears());
        dismiss();
        // Called directly, past the event, and still it may not pay again or bring another ad.
        ui().GameComplete();  // a second end changes nothing: the first one won
        EXPECT_EQ(prefs->getInt("cash"), cash);
        EXPECT_FALSE(interstitialAppears());
    }
}

TEST_F(UIManagerTest, TheRateUsPromptTakesEveryThirdCompletionAndNeverComesBackOnceRated) {
    struct Step {
        int storedBefore;  // -99: absent
        int storedAfter;
        bool prompt;
    };
    // The stored count goes absent, 1, 2 and back to 0, and the prompt comes on that third
    // completion. -1 means rated and stays as it is.
    for (const Step& s : {Step{-99, 1, false}, Step{1, 2, false}, Step{2, 0, true}, Step{0, 1, false}, Step{-1, -1, false}}) {
        SCOPED_TRACE(s.storedBefore);
        // Emptying the store is what makes the absent case possible after earlier rounds.
        prefs->clear();
        if (s.storedBefore != -99) prefs->setInt("rateuscount", s.storedBefore);
        startLevel();
        EventManager::GameCompleteEvent.raise();
        EXPECT_EQ(prefs->getInt("rateuscount", -99), s.storedAfter);
        EXPECT_EQ(shown("RateUsDialoge"), s.prompt);
        EXPECT_EQ(shown("GameCompleteDialoge"), !s.prompt);
        // The completion's ad gets time to appear and is dismissed before the prompt's button is
        // clicked.
        run(1.2);
        dismiss();
        if (s.prompt) {
            click("RateUsDialoge/Panel/LaterButton");
            EXPECT_FALSE(shown("RateUsDialoge"));
            EXPECT_TRUE(shown("GameCompleteDialoge")) << "closing the prompt shows the result behind it";
            // Putting the rating off leaves the count at 0, so the prompt returns after three more
            // completions.
            EXPECT_EQ(prefs->getInt("rateuscount"), 0);
        }
    }
}

TEST_F(UIManagerTest, RatingNowStopsThePromptForGoodAndOpensTheRatingLink) {
    prefs->setInt("rateuscount", 2);
    startLevel();
    EventManager::GameCompleteEvent.raise();
    run(1.2);
    dismiss();
    click("RateUsDialoge/Panel/RateNowButton");
    // -1 is the value that the counting never leaves again.
    EXPECT_EQ(prefs->getInt("rateuscount"), -1);
    EXPECT_TRUE(shown("GameCompleteDialoge"));
    EXPECT_THAT(openedLinks, ElementsAre(settings.adManager.rateUsLink));
}

TEST_F(UIManagerTest, TheNextLevelButtonFollowsTheLevelPlayedWhicheverBookkeeperRunsFirst) {
    struct Case {
        int played;
        bool next;
    };
    for (const Case& c : {Case{19, true}, Case{20, false}, Case{1, true}}) {
        SCOPED_TRACE(c.played);
        // Keeps the prompt away, which would otherwise stand in front of the result and its
        // button.
        prefs->setInt("rateuscount", -1);
        prefs->setInt("levelno", c.played);
        startLevel();
        // The HUD has to remember the level from the start. For 19 played, the store now says 20,
        // and judging by that would hide the button although level 20 is still to come.
        prefs->setInt("levelno", c.played + 1);  // the level-end bookkeeper ran first
        EventManager::GameCompleteEvent.raise();
        EXPECT_EQ(shown("GameCompleteDialoge/Panel/NextLevelButton"), c.next);
        run(1.2);
        dismiss();
    }
}

TEST_F(UIManagerTest, ThePointsOfEachCheckpointFloatUpAddUpAndGoToTheCash) {
    prefs->setInt("cash", 50);
    startLevel();
    std::vector<std::string> floated, totals;
    for (int points : {100, 200, 500}) {
        EventManager::SetScoreTextEvent.raise(points);
        // Read at once after each event: the floating text holds just the latest points, while the
        // total adds up to 100, 300, 800.
        floated.push_back(text("AnimatedScoreText"));
        totals.push_back(text("Score/ScoreText"));
        EXPECT_TRUE(shown("AnimatedScoreText"));
    }
    EXPECT_THAT(floated, ElementsAre("+ 100", "+ 200", "+ 500"));
    EXPECT_THAT(totals, ElementsAre("100", "300", "800"));
    // 50 from before plus the 800 scored.
    EXPECT_EQ(prefs->getInt("cash"), 850);
    run(2.0);
    EXPECT_FALSE(shown("AnimatedScoreText")) << "it fades away";
}

TEST_F(UIManagerTest, TheParkingBarRisesInGrowingStepsAndANewTargetCancelsTheRunningRoutine) {
    startLevel();
    EventManager::ParkingBarActiveEvent.raise(true);
    EXPECT_TRUE(shown("ParkingBar"));
    EventManager::ParkingBarProgressEvent.raise(0.1f);
    // Tick n, one every 0.1 s, adds n * 0.0001, so 44 ticks make 990 * 0.0001 = 0.099. Stopping at
    // 4.45 s, midway between two ticks, keeps frame rounding out of the result.
    run(4.45);  // 44 ticks: 0.0001 * (1 + ... + 44)
    EXPECT_NEAR(fill(), 0.099f, 1e-5f);
    run(0.1);  // the 45th passes the target
    // The 45th tick adds 0.0045 and overshoots the target of 0.1; the fill is not pulled back to
    // it. The routine notices on the following tick and ends there.
    EXPECT_NEAR(fill(), 0.1035f, 1e-5f);
    EXPECT_TRUE(ui().isInvoking());
    run(0.1);  // the 46th, 4.6 s after the event, stops
    EXPECT_FALSE(ui().isInvoking());
    EXPECT_FALSE(ui().qoruitineActive);
    EXPECT_NEAR(fill(), 0.1035f, 1e-5f);

    EventManager::ParkingBarProgressEvent.raise(0.9f);
    run(0.55);
    float rising = fill();
    EXPECT_GT(rising, 0.1035f);
    // A negative value means falling to its size, so zero needs the sign too. The rise towards 0.9
    // is still running and has to be cancelled, or both routines would move the fill.
    EventManager::ParkingBarProgressEvent.raise(-0.0f);  // fall to nothing
    run(0.25);
    EXPECT_LT(fill(), rising) << "only the drain runs now";
    engine.time().setTimeScale(0.0);
    float frozen = fill();
    run(1.0);
    EXPECT_EQ(fill(), frozen) << "no ticks while time stands still";
    engine.time().setTimeScale(1.0);
    run(3.0);
    // The drain ends close to zero, not exactly at it, hence the bound of 0.02.
    EXPECT_LT(fill(), 0.01f + 0.01f);
    EXPECT_FALSE(ui().isInvoking());

    float drained = fill();
    EventManager::ParkingBarActiveEvent.raise(false);
    EXPECT_FALSE(shown("ParkingBar"));
    EventManager::ParkingBarActiveEvent.raise(true);
    EXPECT_EQ(fill(), drained) << "hiding keeps the fill";
}

TEST_F(UIManagerTest, EverySecondFailureShowsTheMrecAndAnInterstitialCountedAcrossRestarts) {
    struct Fail {
        bool ads;
        int countAfter;
    };
    // The count goes 1, 0, 1, 0: the second failure brings the ads and sets it back. It has to
    // outlive the scene, as every failure here happens in a newly started level.
    for (const Fail& f : {Fail{false, 1}, Fail{true, 0}, Fail{false, 1}, Fail{true, 0}}) {
        startLevel();  // each failure in a restarted level
        EventManager::GameFailEvent.raise();
        EXPECT_TRUE(shown("GameFailDialoge"));
        EXPECT_TRUE(Constants::levelOver);
        EXPECT_EQ(UIManager::failCount, f.countAfter);
        EXPECT_EQ(mrecs().size(), f.ads ? 1u : 0u);
        EXPECT_EQ(interstitialAppears(), f.ads);
        dismiss();
    }
    EXPECT_TRUE(log.contains("failCount : 1"));
}

TEST_F(UIManagerTest, TheFirstEndWinsAndAnEndClosesThePauseDialog) {
    startLevel();
    click("PauseButton");
    EXPECT_TRUE(shown("PauseDialoge"));
    EXPECT_TRUE(interstitialAppears()) << "the remote switch is on";
    dismiss();
    EventManager::GameTimeUpEvent.raise();
    EXPECT_TRUE(shown("TimeUpDialoge"));
    EXPECT_FALSE(shown("PauseDialoge"));
    EXPECT_TRUE(interstitialAppears());
    dismiss();
    // Both events come after the time-up has ended the level. The ignored failure must not be
    // counted either, or the rhythm of the failure ads would shift.
    EventManager::GameFailEvent.raise();
    EventManager::GameCompleteEvent.raise();
    EXPECT_FALSE(shown("GameFailDialoge"));
    EXPECT_FALSE(shown("GameCompleteDialoge"));
    EXPECT_EQ(UIManager::failCount, 0);
    EXPECT_FALSE(interstitialAppears());
}

TEST_F(UIManagerTest, AnEndDialogLeavesNoParkingBarOrWarningPeepingOutBesideIt) {
    struct End {
        const char* dialog;
        void (*raise)();
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in End.
    for (const End& end : {End{"GameCompleteDialoge", [] { EventManager::GameCompleteEvent.raise(); }},
                           End{"GameFailDialoge", [] { EventManager::GameFailEvent.raise(); }},
                           End{"TimeUpDialoge", [] { EventManager::GameTimeUpEvent.raise(); }}}) {
        SCOPED_TRACE(end.dialog);
        startLevel();
        EventManager::ParkingBarActiveEvent.raise(true);
        EventManager::ParkingBarProgressEvent.raise(1.0f);
        EventManager::SetWrongWayParking.raise(true);
        // Half a second is far too short to fill the bar to 1.0, so the level ends while the
        // filling routine is still at work.
        frames(30);
        end.raise();
        frames(1);
        EXPECT_TRUE(shown(end.dialog));
        EXPECT_FALSE(shown("ParkingBar"));
        EXPECT_FALSE(shown("WrongWayWarning"));
        dismiss();
    }
}

TEST_F(UIManagerTest, AContinueByVideoClosesTheFailureAndOpensTheLevelAgain) {
    startLevel();
    EventManager::GameFailEvent.raise();
    // Set by hand to the frozen state in which a player meets the button; the click must work
    // without game time and start it again.
    engine.time().setTimeScale(0.0);  // the level-end bookkeeper froze time
    click("GameFailDialoge/Panel/ContinueButton");
    EXPECT_TRUE(fullscreenShowing(AdFormat::Rewarded));
    EXPECT_THAT(hub->take(), ElementsAre("ResetVehicle"));
    // All this is checked while the video is still on screen: the level is open again before the
    // ad closes.
    EXPECT_FALSE(shown("GameFailDialoge"));
    EXPECT_FALSE(Constants::levelOver);
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    EXPECT_THAT(mrecs(), IsEmpty());
    ads->closeFullscreen();
    frames(2);
    // The back key opens the pause dialog only in a running level, so this shows that the continue
    // has really reopened it.
    backKey();
    EXPECT_TRUE(shown("PauseDialoge")) << "the back key pauses the resumed drive";
}

TEST_F(UIManagerTest, TheCrashedDialogsBackButtonTurnsItIntoTheFailureDialog) {
    startLevel();
    EventManager::GameCrashedEvent.raise(true);
    EXPECT_TRUE(shown("CrashedDialoge"));
    backKey();
    EXPECT_FALSE(shown("PauseDialoge")) << "no pause under the crashed dialog";
    // Time stands still under the dialog, and turning it into the failure dialog has to set it
    // running again.
    engine.time().setTimeScale(0.0);
    click("CrashedDialoge/Panel/BackButton");
    EXPECT_FALSE(shown("CrashedDialoge"));
    EXPECT_TRUE(shown("GameFailDialoge"));
    EXPECT_EQ(text("GameFailDialoge/Panel/Reason"), "Your car crashed.");
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    // A crash left through this button does not count towards the failure ads.
    EXPECT_EQ(UIManager::failCount, 0);
}

TEST_F(UIManagerTest, TheObjectiveDialogFreezesTheLevelUntilItsButton) {
    startLevel();
    EventManager::ObjectiveDialogeEvent.raise(true, "Park in the bay");
    // Throws away the event just raised, so the list checked at the end begins with the click.
    hub->take();
    EXPECT_TRUE(shown("ObjectiveDialoge"));
    EXPECT_EQ(text("ObjectiveDialoge/Panel/Message"), "Park in the bay");
    EXPECT_EQ(engine.time().timeScale(), 0.0);
    backKey();
    EXPECT_FALSE(shown("PauseDialoge"));
    click("ObjectiveDialoge/Panel/OkButton");
    EXPECT_FALSE(shown("ObjectiveDialoge"));
    EXPECT_EQ(text("ObjectiveDialoge/Panel/Message"), "");
    EXPECT_EQ(engine.time().timeScale(), 1.0);
    // The button closes the dialog by raising the same event with false and an empty text, which
    // also explains the cleared message.
    EXPECT_THAT(hub->take(), ElementsAre("ClickSound", "ObjectiveDialoge 0 ''"));
}

TEST_F(UIManagerTest, TheModeButtonsNameTheModeInUse) {
    prefs->setInt("SteeringControlType", 3);
    startLevel();
    EXPECT_EQ(text("SteeringModeButton"), "TILT");
    EXPECT_EQ(text("TransmissionButton"), "AUTO");
    std::vector<std::string> modes;
    // Three clicks go once round the steering modes and end at TILT, where they began.
    for (int i = 0; i < 3; ++i) {
        click("SteeringModeButton");
        modes.push_back(text("SteeringModeButton"));
    }
    EXPECT_THAT(modes, ElementsAre("WHEEL", "BUTTONS", "TILT"));
    click("TransmissionButton");
    click("TransmissionButton");
    // The label is read after the second click: MANUAL stands two steps on from AUTO.
    EXPECT_EQ(text("TransmissionButton"), "MANUAL");
    EXPECT_FALSE(shown("OnScreenControls/Handbrake"));
}

}  // namespace
}  // namespace gametest
