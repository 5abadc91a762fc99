#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

/// How a voice starts; volume and pitch may change while it plays.
struct VoiceSettings {
    bool loop = false;
    float volume = 1.0f;  ///< effective, 0..1 (master volume already applied)
    float pitch = 1.0f;   ///< playback rate
};

/// Where voices actually play: a sound device, or nowhere (headless). Voices are small integers that a
/// backend reuses once they have ended. Every call comes from the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// "sdl2_mixer" or "headless", for the log.
    virtual std::string name() const = 0;
    /// Makes a clip playable by its name, replacing one of the same name.
    virtual void loadClip(const AudioClip& clip) = 0;
    /// Starts a loaded clip on a free voice; the voice, or -1 when none could start.
    virtual int play(const std::string& clip, const VoiceSettings& settings) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setPitch(int voice, float pitch) = 0;
    /// Called once a frame with the real time that passed; ends voices whose clip ran out.
    virtual void update(double realSeconds) = 0;
};

}  // namespace engine
