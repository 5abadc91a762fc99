#pragma once

#include <string>

#include "platform/audio/ClipSynth.h"

namespace audiotest {

/// A plain 440 Hz mono tone of `seconds`.
inline engine::AudioClip tone(const std::string& name, double seconds) {
    engine::ClipSynth synth(seconds, 1, false);
    synth.addNote({.length = seconds, .frequency = 440.0});
    return synth.finish(name, 0.5);
}

}  // namespace audiotest
