#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

/// Plays clips (by name, from the AudioSystem's library) at this object. Volume and pitch apply to what
/// it plays; the master volume scales it unless it is exempt. Without an AudioSystem in the engine every
/// call is a harmless no-op. Deactivating or destroying the object stops everything it plays.
class AudioSource : public Component {
public:
    std::string clip;  ///< the clip `play` plays
    bool loop = false;
    bool playOnAwake = false;  ///< plays `clip` each time the source becomes active
    float volume = 1.0f;       ///< 0..1
    float pitch = 1.0f;        ///< playback rate, 1 = as recorded
    bool ignoreMasterVolume = false;

    /// Starts `clip` from its beginning (an empty clip plays nothing). Ignored while the source is inactive.
    void play();
    /// Stops `clip` and every one-shot still sounding.
    void stop();
    /// Plays `clipName` once over whatever this source is playing.
    void playOneShot(const std::string& clipName, float volumeScale = 1.0f);
    /// Whether the clip `play` started is still sounding (one-shots do not count).
    bool isPlaying() const;
    /// Clamped to AudioSystem::kMinPitch..kMaxPitch and applied at once.
    void setPitch(float value);
    /// Clamped to 0..1 and applied at once.
    void setVolume(float value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void inspect(InspectFields& out) const override;

private:
    AudioSystem* audio() const;
    bool live(const char* what) const;

    int channel_ = -1;  // the AudioSystem's voice for `clip`, -1 when silent
};

}  // namespace engine
