#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

/// The level completion, "complete": a rising major arpeggio landing on a held chord, 1.5 s.
inline constexpr ClipShape kCompleteClip{"complete", 1.5, 1, false};
AudioClip completeClip();

}  // namespace engine
