#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

/// Plays clips (by name, from the AudioSystem's library) at this object. Volume and pitch apply to what
/// it plays; the master volume scales it unless it is exempt.
class AudioSource : public Component {
public:
    std::string clip;             ///< the clip `play` plays
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;          ///< 0..1
    float pitch = 1.0f;           ///< playback rate, 1 = as recorded
    bool ignoreMasterVolume = false;

    void play();
    void stop();
    /// Plays `clipName` once over whatever this source is playing.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    bool isPlaying() const;
    void setPitch(float value);
    void setVolume(float value);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void inspect(InspectFields& out) const override;

private:
    int channel_ = -1;  // the AudioSystem's voice for `clip`, -1 when silent
};

}  // namespace engine
