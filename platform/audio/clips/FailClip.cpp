/*
 * Synthesises two notes with the same partials, the second lower, longer and slightly louder, into
 * one clip.
 */
#include "platform/audio/clips/FailClip.h"

#include "platform/audio/ClipSynth.h"

namespace engine {

AudioClip failClip() {
    ClipSynth synth(kFailClip);
    // Odd partials only: a hollow, reedy tone for G4 falling to D#4.
    const std::vector<SynthPartial> hollow{{1.0, 1.0}, {3.0, 0.3}, {5.0, 0.15}};
    synth.addNote({.start = 0.0,
                   .length = 0.22,
                   .frequency = ClipSynth::noteHz(67),
                   .amplitude = 0.9,
                   .envelope = {.attack = 0.01, .decay = 1.0, .release = 0.05},
                   .partials = hollow});
    // Enters over the first note's tail, which ends at 0.22 + 0.05 = 0.27 s, and is itself over at
    // 0.25 + 0.4 + 0.15 = 0.8 s, the shape's length.
    synth.addNote({.start = 0.25,
                   .length = 0.4,
                   .frequency = ClipSynth::noteHz(63),
                   .amplitude = 1.0,
                   .envelope = {.attack = 0.01, .decay = 2.0, .release = 0.15},
                   .partials = hollow});
    return synth.finish(kFailClip.name, 0.7);
}

}  // namespace engine
