#pragma once

#include "platform/audio/AudioClip.h"

namespace engine {

/// The level failure, "fail": two falling hollow notes, 0.8 s.
AudioClip failClip();

}  // namespace engine
