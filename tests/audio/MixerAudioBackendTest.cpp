/*
 * Drives real SDL2_mixer playback through the dummy driver, then the choice AudioSystem makes
 * between that device and the headless backend. The fixture opens one mixer per test and loads a
 * long and a short clip; the tests follow the voice numbers that play returns. Mixing runs in real
 * time, so tests that need playback to advance sleep between updates.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Engine.h"
#include "tests/audio/AudioDriverHint.h"
#include "tests/audio/Tone.h"

using engine::MixerAudioBackend;

namespace {

using audiotest::AudioDriverHint;
using audiotest::tone;

// SDL's "dummy" driver mixes in real time into nowhere: the whole SDL2_mixer path runs without a sound card.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    // Declared before `mixer`: members are destroyed in reverse order, so the hint is in place
    // before the device opens and until it has closed.
    AudioDriverHint hint{"dummy"};
    std::unique_ptr<MixerAudioBackend> mixer;

    void SetUp() override {
        std::string error;
        mixer = MixerAudioBackend::open(error);
        // A skip in SetUp also keeps the test body from running, so the tests can use `mixer`
        // without a null check.
        if (!mixer) GTEST_SKIP() << "SDL2_mixer cannot open even the dummy audio driver: " << error;
        mixer->loadClip(tone("tone", 0.5));
        mixer->loadClip(tone("tick", 0.05));
    }
};

TEST_F(MixerAudioBackendTest, PlaysALoopWhileItsPitchAndVolumeChangeUntilStopped) {
    int voice = mixer->play("tone", {.loop = true, .volume = 0.8f, .pitch = 1.0f});
    ASSERT_GE(voice, 0);
    // Pitch climbs from 0.5 to 1.95 and volume falls from 1.0 to 0.42 over at least 150 ms, so the
    // changes meet a voice that is being mixed.
    for (int frame = 0; frame < 30; ++frame) {
        mixer->setPitch(voice, 0.5f + 0.05f * static_cast<float>(frame));
        mixer->setVolume(voice, 1.0f - 0.02f * static_cast<float>(frame));
        mixer->update(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(mixer->isPlaying(voice));
    mixer->stop(voice);
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_EQ(mixer->play("no-such-clip", {}), -1);
}

TEST_F(MixerAudioBackendTest, AClipThatDoesNotLoopEndsWhenTheMixerHasPlayedIt) {
    int voice = mixer->play("tick", {.loop = false, .volume = 1.0f, .pitch = 2.0f});
    ASSERT_GE(voice, 0);
    // At double pitch the 0.05 s clip lasts about 25 ms. The deadline only keeps a voice that
    // never ends from hanging the run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer->isPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer->update(0.01);
    }
    EXPECT_FALSE(mixer->isPlaying(voice));
}

TEST_F(MixerAudioBackendTest, AddsChannelsWhenEveryOneIsBusy) {
    int initial = mixer->channelCount();
    // A set drops repeats, so its size shows that each play got a voice number of its own. The
    // clips loop to keep the earlier channels busy.
    std::set<int> voices;
    for (int i = 0; i < initial + 4; ++i) voices.insert(mixer->play("tone", {.loop = true}));
    EXPECT_EQ(voices.size(), static_cast<std::size_t>(initial + 4));
    EXPECT_FALSE(voices.contains(-1));
    EXPECT_GT(mixer->channelCount(), initial);
    for (int v : voices) EXPECT_TRUE(mixer->isPlaying(v));
}

TEST_F(MixerAudioBackendTest, ReplacingAPlayingClipStopsItsVoicesFirst) {
    int voice = mixer->play("tone", {.loop = true});
    ASSERT_GE(voice, 0);
    // Loading under the same name replaces the samples the voice was playing, so that voice must
    // end rather than carry on with either clip.
    mixer->loadClip(tone("tone", 0.25));
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_GE(mixer->play("tone", {.loop = true}), 0);
}

TEST_F(MixerAudioBackendTest, OnlyOneDeviceIsOpenAtATime) {
    std::string error;
    // The fixture already holds the device, so this second open must return null and give the
    // reason in `error`.
    EXPECT_EQ(MixerAudioBackend::open(error), nullptr);
    EXPECT_NE(error.find("already"), std::string::npos) << error;
}

TEST_F(MixerAudioBackendTest, TheAudioSystemUsesTheDeviceWhenItOpens) {
    mixer.reset();  // the system opens its own
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    auto& audio = engine::AudioSystem::install(engine, engine::AudioOutput::Device);
    EXPECT_EQ(audio.backend().name(), "sdl2_mixer");
    EXPECT_TRUE(log.contains("audio: sound device open at"));
    EXPECT_TRUE(audio.addClip(tone("tone", 0.2)));
}

// Uses no fixture, because that would open a device under the dummy driver first.
TEST(MixerAudioFallback, WithoutADeviceTheGameGoesOnHeadlessAfterOneLine) {
    AudioDriverHint hint{"no-such-driver"};
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    auto& audio = engine::AudioSystem::install(engine, engine::AudioOutput::Device);
    EXPECT_EQ(audio.backend().name(), "headless");
    auto lines = log.tail();
    // An ASSERT, since lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("audio: no sound device ("), std::string::npos) << lines[0];
    // Clips are still accepted without a device, so callers need no separate path for a silent
    // run.
    EXPECT_TRUE(audio.addClip(tone("tone", 0.2)));
}

}  // namespace
