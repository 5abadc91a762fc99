#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

/// Plays through SDL2_mixer on the default sound device. Each voice is a mixer channel that plays its clip's
/// chunk with a resampling effect on top, so pitch can change every frame without touching any chunk.
/// SDL2_mixer drives a single device per process: only one of these may be open at a time.
class MixerAudioBackend : public AudioBackend {
public:
    /// Starts SDL's audio and opens the device at 44.1 kHz stereo; nullptr with `error` set when there
    /// is no usable device.
    static std::unique_ptr<MixerAudioBackend> open(std::string& error);
    /// The two halves of open(). SDL's audio subsystem is started on the thread that starts SDL's
    /// others, since that is not safe from two threads; false and `error` when it cannot start.
    static bool startSubsystem(std::string& error);
    /// Opens the device once the subsystem is up; this may run on another thread while the first goes
    /// on with SDL's video, as long as nothing else calls SDL2_mixer meanwhile. The backend holds the
    /// subsystem from then on; on failure (nullptr, `error`) the caller still does, and stops it with
    /// stopSubsystem() on the thread that started it.
    static std::unique_ptr<MixerAudioBackend> openDevice(std::string& error);
    static void stopSubsystem();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string name() const override { return "sdl2_mixer"; }
    /// Converts the clip to the device's format; throws std::runtime_error when SDL cannot.
    void loadClip(const AudioClip& clip) override;
    int play(const std::string& clip, const VoiceSettings& settings) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setPitch(int voice, float pitch) override;
    void update(double realSeconds) override;

    int deviceRate() const { return deviceRate_; }
    int deviceChannels() const { return deviceChannels_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }

private:
    struct LoadedClip;
    struct Channel;

    MixerAudioBackend(int deviceRate, int deviceChannels);
    int freeChannel();
    void growChannels(int count);
    Channel* channel(int voice) const;

    int deviceRate_;
    int deviceChannels_;
    std::map<std::string, std::unique_ptr<LoadedClip>> clips_;
    std::vector<std::unique_ptr<Channel>> channels_;
};

}  // namespace engine
