/*
 * Synthesises three short climbing notes and then a held three-note chord, all with the same
 * partials, and finishes them as one clip.
 */
#include "platform/audio/clips/CompleteClip.h"

#include "platform/audio/ClipSynth.h"

namespace engine {

AudioClip completeClip() {
    ClipSynth synth(kCompleteClip);
    const std::vector<SynthPartial> brass{{1.0, 1.0}, {2.0, 0.55}, {3.0, 0.35}, {4.0, 0.2}, {5.0, 0.1}};
    const SynthEnvelope shortNote{.attack = 0.01, .decay = 3.0, .release = 0.04};
    const SynthEnvelope heldNote{.attack = 0.01, .decay = 1.5, .release = 0.25};
    // C5 E5 G5 climbing to C6, which lands on E5 and G5 beneath it.
    const int climb[] = {72, 76, 79};
    // Starts at 0, 0.15 and 0.3 s; each note is held for 0.14 s, so its 0.04 s release runs
    // slightly into the next.
    for (int i = 0; i < 3; ++i)
        synth.addNote({.start = 0.15 * i,
                       .length = 0.14,
                       .frequency = ClipSynth::noteHz(climb[i]),
                       .amplitude = 0.8,
                       .envelope = shortNote,
                       .partials = brass});
    // The chord enters one more 0.15 s step after the climb. Hold and release end at 0.45 + 0.8 +
    // 0.25 = 1.5 s, exactly the shape's length.
    synth.addNote({.start = 0.45,
                   .length = 0.8,
                   .frequency = ClipSynth::noteHz(84),
                   .amplitude = 1.0,
                   .envelope = heldNote,
                   .partials = brass});
    for (int under : {76, 79})
        synth.addNote({.start = 0.45,
                       .length = 0.8,
                       .frequency = ClipSynth::noteHz(under),
                       .amplitude = 0.45,
                       .envelope = heldNote,
                       .partials = brass});
    return synth.finish(kCompleteClip.name, 0.75);
}

}  // namespace engine
