#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/Handle.h"

namespace engine {

class AudioSource;
class Engine;

/// Where install() sends sound: the sound device (falling back to none when it cannot be opened), or none.
enum class AudioOutput { Device, Headless };

/// The engine's audio service: the library of clips by name, the master volume, and every voice the
/// sources play. Once a frame it brings each voice's volume and pitch in line with its source, since the
/// game may set a source's fields directly, and lets go of voices that have ended.
class AudioSystem : public FrameHooks {
public:
    /// A source that has started its clip, as the console's `audio` lists it.
    struct SourceState {
        const AudioSource* source = nullptr;
        std::string clip;  ///< what its last `play` started
        bool playing = false;
        bool loop = false;
        float volume = 0.0f;  ///< effective: its volume times the master volume unless exempt
    };
    /// A clip played once over a source.
    struct OneShot {
        std::string clip;
        std::string path;  ///< the source's object at the time
    };

    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.0f;
    /// One-shots kept for takeOneShots() when nobody reads them; older ones are forgotten.
    static constexpr std::size_t kOneShotMemory = 256;

    /// A pitch as voices play it: within kMinPitch..kMaxPitch, 1 for not a number.
    static float playbackPitch(float pitch);
    /// A volume as voices play it: within 0..1, 0 for not a number.
    static float unitVolume(float volume);

    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Adds the service to the engine. For the device it tries SDL2_mixer and, when that fails, logs one
    /// line and goes on headless: a missing sound card never stops the game.
    static AudioSystem& install(Engine& engine, AudioOutput output);
    static AudioSystem& install(Engine& engine, std::unique_ptr<AudioBackend> backend);

    /// Adds or replaces a clip; a malformed clip is refused with a logged error and changes nothing.
    bool addClip(AudioClip clip);
    const AudioClip* findClip(std::string_view name) const;
    std::vector<std::string> clipNames() const;

    float masterVolume() const { return masterVolume_; }
    /// Clamped to 0..1; not a number is refused and the volume stays.
    void setMasterVolume(float volume);

    AudioBackend& backend() const { return *backend_; }

    // The calls an AudioSource makes.
    void registerSource(AudioSource& source);
    void unregisterSource(const AudioSource& source);
    /// Starts the source's clip; its voice, or -1 (logged) when the clip is unknown or no voice is free.
    int play(AudioSource& source, const std::string& clip, bool loop);
    bool playOneShot(AudioSource& source, const std::string& clip, float volumeScale);
    /// Stops the clip `play` started on `voice` (nothing when that voice is no longer the source's).
    void stopVoice(const AudioSource& source, int voice);
    /// Stops everything the source plays, one-shots included.
    void stopAll(const AudioSource& source);
    bool isPlaying(const AudioSource& source, int voice) const;
    /// Applies the source's volume and pitch to its voices now rather than at the end of the frame.
    void refresh(const AudioSource& source);
    float effectiveVolume(const AudioSource& source) const;

    /// Registered sources that have started their clip, in scene order (loaded scene, then persistent).
    std::vector<SourceState> sourceStates() const;
    /// One-shots since the previous call, oldest first.
    std::vector<OneShot> takeOneShots();

    void frameEnd(Engine& engine) override;

private:
    struct Voice {
        Handle<AudioSource> owner;
        bool oneShot = false;
        float volumeScale = 1.0f;
        float sentVolume = 0.0f;
        float sentPitch = 1.0f;
    };
    struct Registration {
        Handle<AudioSource> source;
        std::string clip;
        bool loop = false;
        bool started = false;
    };

    int startVoice(AudioSource& source, const std::string& clip, bool loop, float volumeScale, bool oneShot);
    void push(int id, Voice& voice, const AudioSource& source);
    float voiceVolume(const AudioSource& source, float volumeScale) const;
    Registration& registration(AudioSource& source);
    const Registration* findRegistration(const AudioSource& source) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    float masterVolume_ = 1.0f;
    std::map<int, Voice> voices_;
    std::vector<Registration> sources_;
    std::deque<OneShot> oneShots_;
};

}  // namespace engine
