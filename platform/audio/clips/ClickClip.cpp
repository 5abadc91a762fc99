#include "platform/audio/clips/ClickClip.h"

#include "platform/audio/ClipSynth.h"

namespace engine {

AudioClip clickClip() {
    ClipSynth synth(kClickClip);
    // A high, slightly inharmonic ping gives the tick a pitch; a brief hiss gives it an edge.
    synth.addNote({.start = 0.0,
                   .length = 0.03,
                   .frequency = 1800.0,
                   .amplitude = 1.0,
                   .envelope = {.attack = 0.0005, .decay = 120.0, .release = 0.01},
                   .partials = {{1.0, 1.0}, {2.7, 0.3}}});
    synth.addNoise({.start = 0.0,
                    .length = 0.01,
                    .amplitude = 0.5,
                    .cutoff = 5000.0,
                    .seed = 7,
                    .envelope = {.attack = 0.0002, .decay = 300.0, .release = 0.005}});
    return synth.finish(kClickClip.name, 0.6);
}

}  // namespace engine
