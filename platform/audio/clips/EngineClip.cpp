#include "platform/audio/clips/EngineClip.h"

#include "platform/audio/ClipSynth.h"

namespace engine {

AudioClip engineClip() {
    // One second of whole-number frequencies: every partial and the firing pulse complete whole cycles,
    // so the loop's end meets its start. The vehicle raises the pitch with the revs.
    constexpr double kSeconds = kEngineClip.seconds;
    constexpr double kFundamental = 50.0;
    ClipSynth synth(kEngineClip);
    synth.addNote({.start = 0.0,
                   .length = kSeconds,
                   .frequency = kFundamental,
                   .amplitude = 1.0,
                   .envelope = {.attack = 0.0, .decay = 0.0, .release = 0.0},
                   .partials = {{1.0, 1.0}, {2.0, 0.6}, {3.0, 0.35}, {4.0, 0.25}, {6.0, 0.12}, {8.0, 0.06}}});
    synth.addNoise({.start = 0.0,
                    .length = kSeconds,
                    .amplitude = 0.6,
                    .cutoff = 900.0,
                    .seed = 11,
                    .envelope = {.attack = 0.0, .decay = 0.0, .release = 0.0}});
    synth.pulse(kFundamental / 2.0, 0.35);
    return synth.finish(kEngineClip.name, 0.7);
}

}  // namespace engine
