#pragma once

#include "platform/audio/AudioClip.h"

namespace engine {

/// The engine, "engine": a one-second idle loop of a low firing note and a little rumble; pitch it by rpm.
AudioClip engineClip();

}  // namespace engine
