/*
 * Checks the game's built-in clips as finished data: their order, length, loudness, loop seams and
 * repeatability. Most tests read one shared set, made on first use, and compare it with the table
 * of expected names and lengths. The last two tests look at the clips' surroundings: how they
 * arrive in an AudioSystem, and whether the silent clips built from their shapes match them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/StandardClips.h"
#include "platform/audio/clips/EngineClip.h"
#include "platform/core/Engine.h"

namespace {

// Made on the first call and kept for the whole run, so the tests do not pay for the synthesis
// again.
const std::vector<engine::AudioClip>& clips() {
    static const std::vector<engine::AudioClip> made = engine::StandardClips::make();
    return made;
}

// The reference points into that shared set and stays valid between tests. An unknown name throws,
// which fails the test that asked.
const engine::AudioClip& clip(const std::string& name) {
    auto it = std::find_if(clips().begin(), clips().end(), [&](const auto& c) { return c.name == name; });
    if (it == clips().end()) throw std::runtime_error("no standard clip " + name);
    return *it;
}

struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loop;
};

// The order counts: the first test compares it with the order in which the clips are made.
const Expected kExpected[] = {
    {"click", 0.02, 0.1, false}, {"checkpoint", 0.3, 0.8, false}, {"complete", 1.3, 1.7, false},
    {"fail", 0.5, 1.2, false},   {"crash", 0.5, 1.2, false},      {"engine", 0.5, 2.0, true},
    {"music", 8.0, 16.0, true},
};

// Samples are interleaved by channel: in a stereo clip, frame 3 of channel 1 is sample 3 * 2 + 1 =
// 7.
int sampleAt(const engine::AudioClip& c, std::size_t frame, int channel) {
    return c.samples[frame * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(channel)];
}

TEST(StandardClips, AreTheGamesSoundsInOrder) {
    std::vector<std::string> names;
    for (const auto& c : clips()) names.push_back(c.name);
    std::vector<std::string> expected;
    for (const auto& e : kExpected) expected.push_back(e.name);
    EXPECT_EQ(names, expected);
}

TEST(StandardClips, AreAudibleUnclippedAndAsLongAsMeant) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const engine::AudioClip& c = clip(e.name);
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_GE(c.seconds(), e.minSeconds);
        EXPECT_LE(c.seconds(), e.maxSeconds);
        int peak = 0;
        // Summed as a double, because three squares of samples near 32000 already exceed a 32-bit
        // int.
        double energy = 0.0;
        for (std::int16_t s : c.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        double rms = std::sqrt(energy / static_cast<double>(c.samples.size()));
        EXPECT_GT(peak, 16000) << "too quiet";
        EXPECT_LT(peak, 32000) << "at the edge of clipping";
        // Peak alone would pass a single loud tick in a silent clip; the root mean square needs
        // sound over a good part of it.
        EXPECT_GT(rms, 1000.0) << "mostly silence";
    }
}

// Without a jump the last sample leads into the first about as gently as any sample leads into the next.
TEST(StandardClips, LoopsJoinWithoutAJumpAndOneShotsEndInSilence) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const engine::AudioClip& c = clip(e.name);
        // Both the index of the last frame and the number of steps between frames, which is why it
        // also divides the sum below.
        const std::size_t last = c.frames() - 1;
        for (int ch = 0; ch < c.channels; ++ch) {
            if (!e.loop) {
                // 200 is under one percent of full scale, low enough for the clip to stop without
                // an audible click.
                EXPECT_LT(std::abs(sampleAt(c, last, ch)), 200);
                continue;
            }
            double steps = 0.0;
            for (std::size_t f = 1; f < c.frames(); ++f)
                steps += std::abs(sampleAt(c, f, ch) - sampleAt(c, f - 1, ch));
            double meanStep = steps / static_cast<double>(last);
            int seam = std::abs(sampleAt(c, 0, ch) - sampleAt(c, last, ch));
            // The limit scales with the clip's own movement: with a mean step of 400, a seam of up
            // to 1200 passes. Each channel is measured alone, since a jump in one could hide
            // behind the other.
            EXPECT_LE(seam, 3.0 * meanStep) << "channel " << ch << ", mean step " << meanStep;
        }
    }
}

TEST(StandardClips, AreTheSameEveryTime) {
    // Synthesizes the engine clip afresh and compares it with the shared one, so noise seeded from
    // the clock, for instance, would show.
    EXPECT_EQ(engine::engineClip().samples, clip("engine").samples);
}

TEST(StandardClips, AddToFillsTheLibrary) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    auto& audio = engine::AudioSystem::install(engine, std::make_unique<engine::HeadlessAudioBackend>());
    engine::StandardClips::addTo(audio);
    // The library lists names alphabetically, not in the order the clips were added.
    EXPECT_EQ(audio.clipNames(), (std::vector<std::string>{"checkpoint", "click", "complete", "crash",
                                                           "engine", "fail", "music"}));
    EXPECT_EQ(audio.findClip("music")->channels, 2);
}

// A run that plays to nobody keeps silence in their place: it must be the clips' own shape, or what
// plays (and for how long) would differ between a headless run and the window.
TEST(StandardClips, TheSilentStandInsHaveTheClipsOwnNamesRatesChannelsAndLengths) {
    for (const auto& recipe : engine::StandardClips::recipes()) {
        // Runs the full recipe, since its shape is stated separately and could drift from what the
        // maker produces.
        engine::AudioClip made = recipe.make();
        engine::AudioClip silent = engine::ClipSynth::silence(recipe.shape);
        EXPECT_EQ(silent.name, made.name);
        EXPECT_EQ(silent.sampleRate, made.sampleRate) << made.name;
        EXPECT_EQ(silent.channels, made.channels) << made.name;
        // Counts samples over all channels, so with equal channels and rate the playing time is
        // equal too.
        EXPECT_EQ(silent.samples.size(), made.samples.size()) << made.name;
        EXPECT_TRUE(std::all_of(silent.samples.begin(), silent.samples.end(), [](std::int16_t s) { return s == 0; }));
    }
}

}  // namespace
