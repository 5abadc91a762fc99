/*
 * Checks the synthesizer by measuring the finished clips rather than comparing exact waveforms.
 * Notes are added to a ClipSynth of fixed length, and finish then scales the mix and returns it as
 * 16-bit samples, so the peak levels tested are those after scaling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/ClipSynth.h"

using engine::ClipSynth;
using engine::SynthNote;

namespace {

// The range counts samples and leaves out `to`; sample and frame numbers agree only in a mono
// clip.
int peakOf(const engine::AudioClip& clip, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return peak;
}

TEST(ClipSynth, ANoteRunningPastTheEndWrapsToTheStartOnlyInALoop) {
    // The note lasts from 0.08 to 0.12 s in a clip of 0.1 s, so 0.02 s, or 882 frames, runs over.
    // In a loop that part lands in frames 0 to 881; frames 900 to 3499 stay silent either way, as
    // the note starts at 3528.
    const SynthNote late{.start = 0.08, .length = 0.04, .frequency = 440.0, .envelope = {.release = 0.0}};
    for (bool loop : {false, true}) {
        ClipSynth synth(0.1, 1, loop);
        synth.addNote(late);
        auto clip = synth.finish("late", 0.5);
        ASSERT_EQ(clip.frames(), 4410u);
        EXPECT_EQ(peakOf(clip, 0, 800) > 0, loop) << "loop " << loop;
        EXPECT_EQ(peakOf(clip, 900, 3500), 0) << "loop " << loop;
    }
}

TEST(ClipSynth, FinishScalesTheLoudestSampleToThePeak) {
    ClipSynth synth(0.05, 1, false);
    synth.addNote({.length = 0.05, .frequency = 441.0, .amplitude = 123.0});
    auto clip = synth.finish("tone", 0.5);
    // Half of 32767 is about 16384, whatever amplitude the note had.
    EXPECT_NEAR(peakOf(clip, 0, clip.samples.size()), 16384, 2);
}

TEST(ClipSynth, PanningPlacesAStereoNote) {
    ClipSynth synth(0.05, 2, false);
    synth.addNote({.length = 0.05, .frequency = 441.0, .pan = -1.0});
    auto clip = synth.finish("left", 0.5);
    int left = 0, right = 0;
    for (std::size_t f = 0; f < clip.frames(); ++f) {
        left = std::max(left, std::abs(static_cast<int>(clip.samples[2 * f])));
        right = std::max(right, std::abs(static_cast<int>(clip.samples[2 * f + 1])));
    }
    EXPECT_GT(left, 16000);
    EXPECT_LT(right, 2);
}

TEST(ClipSynth, NoteNumbersMapToConcertPitch) {
    EXPECT_DOUBLE_EQ(ClipSynth::noteHz(69), 440.0);
    EXPECT_DOUBLE_EQ(ClipSynth::noteHz(81), 880.0);
    // Nine semitones below 440 Hz: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(ClipSynth::noteHz(60), 261.63, 0.01);
}

}  // namespace
