/*
 * Checks a level's countdown: the text it shows, the moment it runs out, and what it does when
 * time is paused or a completion is pending. The fixture builds a small scene around a Timer and
 * steps it frame by frame. Tests then read the label, the recorder's list of events and Timer::min
 * and Timer::sec, which belong to the class and not to one timer object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiText.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

class LevelTimer : public LevelPlayFixture {
protected:
    Timer* timer = nullptr;
    LevelEventRecorder* hub = nullptr;
    engine::UiText* label = nullptr;

    // Can be called repeatedly in one test; each call loads a new scene and points the members at
    // its objects. The limit tables get the wanted limit first and 9 second, so a test can tell
    // which entry was read.
    void start(int minutes, int seconds, int levelno = 1) {
        prefs.setInt("levelno", levelno);
        load([&](engine::Scene& s) {
            s.createObject("Constants").addComponent<Constants>();
            hub = &s.createObject("Hub").addComponent<LevelEventRecorder>();
            engine::SceneObject& time = s.createObject("Time");
            label = &time.addComponent<engine::UiText>();
            engine::SceneObject& controls = s.createObject("Controls");
            timer = &s.createObject("Timer").addComponent<Timer>();
            timer->time = &time;
            timer->controls = &controls;
            timer->levelsMin = {minutes, 9};
            timer->levelsSec = {seconds, 9};
        });
        // This frame already uses up 1/60 s, which a test measuring the whole limit has to add
        // again.
        frames(1);
    }
    /// Seconds of game time until the time-up, counted in frames.
    double secondsUntilTimeUp() {
        for (int frame = 1; frame < 60 * 600; ++frame) {
            // The check comes before the step, so when it succeeds frame - 1 frames have run.
            // Without a time-up the search ends after ten minutes of game time and gives -1.
            if (hub->count("GameTimeUpEvent")) return (frame - 1) / 60.0;
            frames(1);
        }
        return -1.0;
    }
};

TEST(TimerDisplay, ReadsMinutesAndSecondsWithTheirLeadingNoughts) {
    struct Case {
        int min;
        float sec;
        const char* shown;
    };
    // Seconds are cut, not rounded: 29.5 shows 29 and 0.4 shows 00. The minutes get a fixed nought
    // in front, hence 012 for twelve.
    for (const Case& c : {Case{1, 29.5f, "01 : 29"}, Case{0, 9.9f, "00 : 09"}, Case{0, 10.0f, "00 : 10"},
                          Case{12, 5.0f, "012 : 05"}, Case{0, 0.4f, "00 : 00"}, Case{0, 59.0f, "00 : 59"}})
        EXPECT_EQ(Timer::display(c.min, c.sec), c.shown) << c.min << " " << c.sec;
}

TEST_F(LevelTimer, ALimitOfMMinutesAndSSecondsRunsOutAfterSMinusOnePlus58MSeconds) {
    for (auto [m, s] : {std::pair{0, 5}, std::pair{1, 30}, std::pair{2, 1}}) {
        start(m, s);
        // 1 min 30 s gives 29 + 58 = 87 s, because the display starts at 01 : 29 and a full minute
        // lasts 58 s. The tolerance grows by one frame for each minute to roll over.
        double expected = (s - 1) + 58.0 * m;
        // Frames are 1/60 s: each minute's rollover and the time-up land on the frame after the crossing.
        EXPECT_NEAR(1.0 / 60.0 + secondsUntilTimeUp(), expected, (m + 1.5) / 60.0) << m << " min " << s << " s";
        EXPECT_EQ(label->text, "00 : 00");
        EXPECT_FALSE(scene().findRoot("Controls")->activeSelf());
    }
}

TEST_F(LevelTimer, TheDisplayJumpsFromOneMinuteOneToFiftyNine) {
    start(1, 30);
    EXPECT_EQ(label->text, "01 : 29");
    while (label->text != "01 : 01") frames(1);
    // One second later 01 : 00 has been passed over.
    frames(60);
    EXPECT_EQ(label->text, "00 : 59");
}

TEST_F(LevelTimer, NoTimeLeftRaisesTheTimeUpOnTheFirstFrameAndOnlyOnce) {
    start(0, 0);
    frames(120);
    EXPECT_EQ(hub->count("GameTimeUpEvent"), 1);
}

TEST_F(LevelTimer, TheClockStopsAtZeroWhileGameTimeRunsOnAfterTheRunOut) {
    // The car reached the finish a frame before the run-out: the completion is pending, time still runs,
    // and the level then ends as a time-up with the clock under its dialog.
    start(0, 2);
    ASSERT_TRUE(LevelEndGate::beginCompletion());
    // A limit of two seconds is used up after one, so about three more seconds pass with the clock
    // at zero.
    frames(60 * 4);
    EXPECT_EQ(label->text, "00 : 00");
    EXPECT_EQ(Timer::sec, 0.0f) << "the reward reads no negative seconds";
    LevelEndGate::finishCompletion(prefs);
    EXPECT_EQ(hub->count("GameTimeUpEvent"), 1);
}

TEST_F(LevelTimer, TwoMinutesShowOneFiftyNineAtOnce) {
    start(2, 0);
    EXPECT_EQ(label->text, "01 : 59");
}

TEST_F(LevelTimer, TheLimitTablesServeEveryStoredLevelNumber) {
    for (int levelno : {0, 1, 2, 3, 21, -4}) {
        start(1, 20, levelno);
        // Numbers below 2, even negative ones, read the first entry; 2 and above read the last.
        EXPECT_EQ(Timer::min, levelno >= 2 ? 9 : 1) << levelno;
    }
}

TEST_F(LevelTimer, PausingStopsTheCountdown) {
    start(1, 30);
    float before = Timer::sec;
    // The frames still run at scale zero, but they carry no game time.
    engine.time().setTimeScale(0.0);
    frames(120);
    EXPECT_EQ(Timer::sec, before);
}

}  // namespace
