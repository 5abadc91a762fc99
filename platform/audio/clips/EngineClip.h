#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

/// The engine, "engine": a one-second idle loop of a low firing note and a little rumble; pitch it by rpm.
inline constexpr ClipShape kEngineClip{"engine", 1.0, 1, true};
AudioClip engineClip();

}  // namespace engine
