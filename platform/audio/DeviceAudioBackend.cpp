#include "platform/audio/DeviceAudioBackend.h"

#include <SDL.h>

#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Log.h"

namespace engine {

DeviceAudioBackend::DeviceAudioBackend(Log& log) : log_(log) {}

DeviceAudioBackend::~DeviceAudioBackend() {
    if (worker_.joinable()) worker_.join();
    opened_.reset();
    backend_.reset();
    // Stopping SDL's audio after a failed open waits for its device watcher (up to 0.1 s with ALSA):
    // paid when the game ends rather than while it starts.
    if (holdsSubsystem_) MixerAudioBackend::stopSubsystem();
}

void DeviceAudioBackend::startOpening() {
    if (started_ || backend_) return;
    started_ = true;
    if (!MixerAudioBackend::startSubsystem(error_)) return;
    holdsSubsystem_ = true;
#ifdef __EMSCRIPTEN__
    // The browser build has no threads, and the page's audio belongs to its main thread anyway.
    open();
#else
    worker_ = std::thread([this] {
        open();
        // SDL keeps an error message per thread; one it did not start is not cleaned up unless asked.
        SDL_TLSCleanup();
    });
#endif
}

void DeviceAudioBackend::open() {
    try {
        opened_ = MixerAudioBackend::openDevice(error_);
    } catch (const std::exception& e) {
        error_ = e.what();
    }
}

AudioBackend& DeviceAudioBackend::settle() {
    if (backend_) return *backend_;
    startOpening();
    if (worker_.joinable()) worker_.join();
    if (opened_) {
        holdsSubsystem_ = false;  // the device holds it now
        log_.write("audio: sound device open at " + std::to_string(opened_->deviceRate()) + " Hz, " +
                   std::to_string(opened_->deviceChannels()) + " channels");
        backend_ = std::move(opened_);
    } else {
        log_.warn("audio: no sound device (" + error_ + "); the game goes on without sound");
        backend_ = std::make_unique<HeadlessAudioBackend>();
    }
    std::vector<AudioClip> waiting = std::move(waiting_);
    for (const AudioClip& clip : waiting) {
        try {
            backend_->loadClip(clip);
        } catch (const std::exception& e) {
            // The device's converter refused what the headless stand-in would have taken.
            log_.error(std::string("audio: ") + e.what());
        }
    }
    return *backend_;
}

std::string DeviceAudioBackend::name() const {
    return backend_ ? backend_->name() : "sdl2_mixer (opening)";
}

void DeviceAudioBackend::loadClip(const AudioClip& clip) {
    if (backend_) return backend_->loadClip(clip);
    for (AudioClip& kept : waiting_)
        if (kept.name == clip.name) {
            kept = clip;
            return;
        }
    waiting_.push_back(clip);
}

int DeviceAudioBackend::play(const std::string& clip, const VoiceSettings& settings) {
    return settle().play(clip, settings);
}

void DeviceAudioBackend::stop(int voice) {
    settle().stop(voice);
}

bool DeviceAudioBackend::isPlaying(int voice) const {
    // Nothing plays before the first play(), which settles.
    return backend_ && backend_->isPlaying(voice);
}

void DeviceAudioBackend::setVolume(int voice, float volume) {
    settle().setVolume(voice, volume);
}

void DeviceAudioBackend::setPitch(int voice, float pitch) {
    settle().setPitch(voice, pitch);
}

void DeviceAudioBackend::update(double realSeconds) {
    settle().update(realSeconds);
}

}  // namespace engine
