#pragma once

#include "platform/audio/AudioClip.h"

namespace engine {

/// The checkpoint pick-up, "checkpoint": a rising two-note chime, about half a second.
AudioClip checkpointClip();

}  // namespace engine
