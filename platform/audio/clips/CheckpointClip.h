#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

/// The checkpoint pick-up, "checkpoint": a rising two-note chime, about half a second.
inline constexpr ClipShape kCheckpointClip{"checkpoint", 0.55, 1, false};
AudioClip checkpointClip();

}  // namespace engine
