#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class Log;
class MixerAudioBackend;

/// The sound device, opened beside the window's start: startOpening() starts SDL's audio on the
/// calling thread (SDL's subsystem start-up is not safe from two threads) and opens the device on a
/// worker while that thread goes on with the window and its renderer (in the browser, on the page's
/// one thread, where opening does not wait: the page's audio starts suspended until the first touch). The
/// first call that needs the device (or settle()) waits for the worker; without a device the game plays
/// silently, after one log line. Clips loaded before that are kept and loaded into whatever came of it.
class DeviceAudioBackend : public AudioBackend {
public:
    explicit DeviceAudioBackend(Log& log);
    ~DeviceAudioBackend() override;
    DeviceAudioBackend(const DeviceAudioBackend&) = delete;
    DeviceAudioBackend& operator=(const DeviceAudioBackend&) = delete;

    /// Once SDL's other subsystems are up; later calls, and calls after settle(), do nothing.
    void startOpening();
    /// The device, or the silent stand-in: waits for the worker, or opens the device here when
    /// startOpening() was never called.
    AudioBackend& settle();

    /// "sdl2_mixer" or "headless", as the device turned out ("sdl2_mixer (opening)" until then).
    std::string name() const override;
    void loadClip(const AudioClip& clip) override;
    int play(const std::string& clip, const VoiceSettings& settings) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setPitch(int voice, float pitch) override;
    void update(double realSeconds) override;

private:
    /// Sets opened_ or error_.
    void open();

    Log& log_;
    bool started_ = false;
    bool holdsSubsystem_ = false;  ///< a failed open leaves SDL's audio to stop with this, not at start
    std::thread worker_;
    // Written by the worker, read once it is joined.
    std::unique_ptr<MixerAudioBackend> opened_;
    std::string error_;

    std::unique_ptr<AudioBackend> backend_;  ///< set by settle()
    std::vector<AudioClip> waiting_;         ///< clips loaded before then
};

}  // namespace engine
