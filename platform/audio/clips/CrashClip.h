#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

/// A crash, "crash": a burst of noise over a low thud, 0.8 s.
inline constexpr ClipShape kCrashClip{"crash", 0.8, 1, false};
AudioClip crashClip();

}  // namespace engine
