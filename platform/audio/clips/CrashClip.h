#pragma once

#include "platform/audio/AudioClip.h"

namespace engine {

/// A crash, "crash": a burst of noise over a low thud, 0.8 s.
AudioClip crashClip();

}  // namespace engine
