/*
 * Layers two noise bursts and a low note, all starting at once, and finishes them as one clip.
 */
#include "platform/audio/clips/CrashClip.h"

#include "platform/audio/ClipSynth.h"

namespace engine {

AudioClip crashClip() {
    ClipSynth synth(kCrashClip);
    // The longest layer: 0.5 s held plus 0.3 s of release fills the shape's 0.8 s exactly.
    synth.addNoise({.start = 0.0,
                    .length = 0.5,
                    .amplitude = 1.0,
                    .cutoff = 1500.0,
                    .seed = 23,
                    .envelope = {.attack = 0.002, .decay = 5.0, .release = 0.3}});
    // A brighter burst, over after 0.07 s, that sharpens the start.
    synth.addNoise({.start = 0.0,
                    .length = 0.05,
                    .amplitude = 0.5,
                    .cutoff = 6000.0,
                    .seed = 29,
                    .envelope = {.attack = 0.0005, .decay = 40.0, .release = 0.02}});
    synth.addNote({.start = 0.0,
                   .length = 0.3,
                   .frequency = 55.0,
                   .amplitude = 1.2,
                   .envelope = {.attack = 0.003, .decay = 8.0, .release = 0.2},
                   .partials = {{1.0, 1.0}, {2.0, 0.4}}});
    return synth.finish(kCrashClip.name, 0.8);
}

}  // namespace engine
