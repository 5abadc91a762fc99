#pragma once

#include "platform/audio/AudioClip.h"

namespace engine {

/// The background music, "music": a 9.6 s stereo loop of four chords over a bass line and an arpeggio.
AudioClip musicClip();

}  // namespace engine
