#pragma once

#include "platform/audio/AudioClip.h"

namespace engine {

/// The level completion, "complete": a rising major arpeggio landing on a held chord, 1.5 s.
AudioClip completeClip();

}  // namespace engine
