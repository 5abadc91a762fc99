/*
 * Checks how the sound manager answers the game's events under different settings of the stored
 * "music" and "sound" switches. A test stores the switches, builds the scene, raises static
 * events, then reads which sources play, the master volume and the one-shots the silent device
 * recorded. Reading the one-shots empties the record, so a check sees what was heard since the
 * previous read.
 */
#include <gtest/gtest.h>

#include "Scripts/EventManager.h"
#include "tests/Scripts/SoundFixture.h"

using gametest::SoundFixture;

namespace {

class SoundManagerTest : public SoundFixture {
protected:
    // The switches go into the store before the scene is built, so that they are there when the
    // manager starts. An empty optional leaves its key absent, as on a fresh install. The final
    // `oneShots()` throws away anything heard during the start.
    void start(std::optional<int> music, std::optional<int> soundSwitch) {
        if (music) prefs.setInt("music", *music);
        if (soundSwitch) prefs.setInt("sound", *soundSwitch);
        load([this](engine::Scene& s) { addSoundManager(s); });
        frames(1);
        oneShots();
    }
};

TEST_F(SoundManagerTest, AFreshInstallIsSilentUntilTheSwitchesAreStored) {
    start(std::nullopt, std::nullopt);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(generalPlaying());
    EventManager::ClickSoundEvent.raise();
    EventManager::CheckPointPickEvent.raise();
    EventManager::GameCompleteEvent.raise();
    EXPECT_TRUE(oneShots().empty());
    // The silence comes from stopped sources and one-shots never sent, not from the volume, which
    // stays at 1.
    EXPECT_EQ(audio.masterVolume(), 1.0f);
}

TEST_F(SoundManagerTest, WithBothSwitchesOnTheSourcesKeepPlayingAndEachSoundIsHeardOverThem) {
    start(1, 1);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(generalPlaying());
    EventManager::ClickSoundEvent.raise();
    // Raised twice on purpose: equal one-shots are not merged, and the list below holds "click"
    // two times.
    EventManager::ClickSoundEvent.raise();
    EventManager::CheckPointPickEvent.raise();
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"click", "click", "checkpoint"}));
    EXPECT_TRUE(generalPlaying());
}

// The switches as they stand at the pause, and what must be heard after it. The master volume
// stays at 0 just when both are off: {1, 0} still resumes at 1, {0, 0} does not.
struct PauseCase {
    int music;
    int sound;
    bool musicAfterResume;
    bool generalAfterResume;
    float masterAfterResume;
};

class PauseAndResume : public SoundManagerTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseAndResume, PauseSilencesEverythingAndResumeFollowsTheSwitches) {
    const PauseCase& c = GetParam();
    start(1, 1);
    // Changed while the scene is running, so the resume has to follow the store and not the values
    // the scene began with.
    prefs.setInt("music", c.music);
    prefs.setInt("sound", c.sound);
    EventManager::GamePauseEvent.raise(true);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(generalPlaying());
    EXPECT_EQ(audio.masterVolume(), 0.0f);

    EventManager::GamePauseEvent.raise(false);
    EXPECT_EQ(musicPlaying(), c.musicAfterResume);
    EXPECT_EQ(generalPlaying(), c.generalAfterResume);
    EXPECT_EQ(audio.masterVolume(), c.masterAfterResume);

    // A continue after a crash resumes the same way.
    EventManager::GameFailEvent.raise();
    EventManager::ResetVehicleEvent.raise();
    EXPECT_EQ(musicPlaying(), c.musicAfterResume);
    EXPECT_EQ(audio.masterVolume(), c.masterAfterResume);
}

INSTANTIATE_TEST_SUITE_P(Switches, PauseAndResume,
                         ::testing::Values(PauseCase{1, 1, true, true, 1.0f}, PauseCase{1, 0, true, false, 1.0f},
                                           PauseCase{0, 1, false, true, 1.0f}, PauseCase{0, 0, false, false, 0.0f}));

TEST_F(SoundManagerTest, TheCompletionFanfareIsHeardAlthoughEverythingElseFallsSilent) {
    start(1, 1);
    EventManager::GameCompleteEvent.raise();
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(audio.masterVolume(), 0.0f);
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"complete"}));
    // Exempt from the master volume, the general source is still at full volume for the fanfare.
    EXPECT_EQ(audio.effectiveVolume(*sound->generalMusicSource), 1.0f);
    EXPECT_EQ(audio.effectiveVolume(*sound->backGroundMusicSource), 0.0f);
}

TEST_F(SoundManagerTest, ACompletionWithSoundOffLeavesTheMusicPlaying) {
    start(1, 0);
    EventManager::GameCompleteEvent.raise();
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(audio.masterVolume(), 1.0f);
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(SoundManagerTest, AFailureOrTimeUpSilencesTheLevelAndTheNextSceneIsAudibleAgain) {
    for (auto* end : {&EventManager::GameFailEvent, &EventManager::GameTimeUpEvent}) {
        start(1, 1);
        end->raise();
        EXPECT_FALSE(musicPlaying());
        EXPECT_FALSE(generalPlaying());
        EXPECT_EQ(audio.masterVolume(), 0.0f);
        // The audio system outlives the scene, so the volume of 0 left by the first end has to be
        // raised again on the way into the new one.
        start(1, 1);  // the scene is built again, as the menu is after a level
        EXPECT_EQ(audio.masterVolume(), 1.0f);
        EXPECT_TRUE(musicPlaying());
    }
}

}  // namespace
