#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

/// The level failure, "fail": two falling hollow notes, 0.8 s.
inline constexpr ClipShape kFailClip{"fail", 0.8, 1, false};
AudioClip failClip();

}  // namespace engine
