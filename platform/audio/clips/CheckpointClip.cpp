/*
 * Builds the chime from two overlapping notes with the same partials, added to one synth and
 * finished as a single clip.
 */
#include "platform/audio/clips/CheckpointClip.h"

#include "platform/audio/ClipSynth.h"

namespace engine {

AudioClip checkpointClip() {
    ClipSynth synth(kCheckpointClip);
    const std::vector<SynthPartial> bell{{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}};
    // E6 then B6, a fifth up, the second one ringing longer.
    synth.addNote({.start = 0.0,
                   .length = 0.12,
                   .frequency = ClipSynth::noteHz(88),
                   .amplitude = 0.8,
                   .envelope = {.attack = 0.002, .decay = 10.0, .release = 0.05},
                   .partials = bell});
    // Enters 0.03 s before the first note's hold is over. Its own release ends at 0.09 + 0.35 +
    // 0.1 = 0.54 s, just inside the shape's 0.55 s.
    synth.addNote({.start = 0.09,
                   .length = 0.35,
                   .frequency = ClipSynth::noteHz(95),
                   .amplitude = 1.0,
                   .envelope = {.attack = 0.002, .decay = 7.0, .release = 0.1},
                   .partials = bell});
    return synth.finish(kCheckpointClip.name, 0.7);
}

}  // namespace engine
