#pragma once

#include "platform/audio/AudioClip.h"

namespace engine {

/// The UI click, "click": a short bright tick, 40 ms.
AudioClip clickClip();

}  // namespace engine
