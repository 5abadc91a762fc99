#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

/// The UI click, "click": a short bright tick, 40 ms.
inline constexpr ClipShape kClickClip{"click", 0.04, 1, false};
AudioClip clickClip();

}  // namespace engine
