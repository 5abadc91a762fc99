#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioSystem;

/// The game's sounds, synthesised at start-up: "click", "checkpoint", "complete", "fail", "crash",
/// and the loops "engine" and "music".
class StandardClips {
public:
    /// Every clip, in the order above.
    static std::vector<AudioClip> make();
    static void addTo(AudioSystem& audio);
};

}  // namespace engine
