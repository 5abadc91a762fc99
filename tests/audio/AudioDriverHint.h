#pragma once

#include <SDL.h>

namespace audiotest {

/// Makes SDL use one audio driver for the length of a test ("dummy" mixes in real time into nowhere,
/// so the whole SDL2_mixer path runs without a sound card; an unknown name is a machine without one).
class AudioDriverHint {
public:
    explicit AudioDriverHint(const char* driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    ~AudioDriverHint() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    AudioDriverHint(const AudioDriverHint&) = delete;
    AudioDriverHint& operator=(const AudioDriverHint&) = delete;
};

}  // namespace audiotest
