#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

/// The background music, "music": a 9.6 s stereo loop of four chords over a bass line and an arpeggio.
inline constexpr ClipShape kMusicClip{"music", 9.6, 2, true};
AudioClip musicClip();

}  // namespace engine
