/*
 * Converts each clip to the device's format once, then plays it on a mixer channel whose effect
 * overwrites the mixer's copy of the chunk with resampled frames. play() prepares a channel and
 * registers render(), which runs on the mixer's audio thread; pitch reaches it, and the end of the
 * clip comes back, through atomics. render() only flags that end: update() then halts the channel
 * and frees it, so without regular updates finished voices keep their channels.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/audio/ClipResampler.h"

namespace engine {

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kRequestedChannels = 2;
constexpr int kBufferFrames = 1024;  // ~23 ms: short enough for a click to feel immediate
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Set by whichever thread opens the device.
std::atomic<bool> deviceOpen{false};

// Clamps, then rounds to the mixer's 0..128 scale: 0.5 gives 64 and 1.5 gives 128. A negative
// value must not get through, because Mix_Volume() takes it as a query and leaves the volume as it
// was.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

/// A clip in the device's format, and the chunk SDL2_mixer plays from it (the chunk borrows `pcm`).
struct MixerAudioBackend::LoadedClip {
    // Declared before `chunk` so that it is destroyed after the chunk that points into it.
    std::vector<std::int16_t> pcm;
    std::size_t frames = 0;
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, Mix_FreeChunk};
};

/// What the mixer's audio thread reads for one channel. `reader` is set up on the main thread only while
/// the channel is silent; `rate` and `ended` cross threads.
struct MixerAudioBackend::Channel {
    int deviceChannels = 2;
    // Set by play() and cleared by stop(); while it is set the channel counts as taken, even if
    // its clip has ended.
    const LoadedClip* clip = nullptr;
    std::optional<ClipResampler> reader;
    std::atomic<double> rate{1.0};
    std::atomic<bool> ended{false};

    // `bytes` covers all channels: 4096 bytes in stereo are 4096 / (2 * 2) = 1024 frames. The
    // reader keeps its position between calls, so the size of each piece does not matter.
    static void SDLCALL render(int /*channel*/, void* stream, int bytes, void* self) {
        auto& ch = *static_cast<Channel*>(self);
        std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * ch.deviceChannels);
        ch.reader->render(static_cast<std::int16_t*>(stream), frames,
                          ch.rate.load(std::memory_order_relaxed));
        // Halting is left to update(); the release here pairs with the acquire loads there and in
        // isPlaying().
        if (ch.reader->finished()) ch.ended.store(true, std::memory_order_release);
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
    if (!startSubsystem(error)) return nullptr;
    auto device = openDevice(error);
    if (!device) stopSubsystem();
    return device;
}

bool MixerAudioBackend::startSubsystem(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    error = SDL_GetError();
    return false;
}

void MixerAudioBackend::stopSubsystem() {
    // SDL counts the starts of a subsystem, so each successful startSubsystem() needs exactly one
    // stop.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::openDevice(std::string& error) {
    // Claims the device in one atomic step, so of two threads opening at once only one goes on.
    // Each failure below must give the claim back, or no later open could succeed.
    if (deviceOpen.exchange(true)) {
        error = "the sound device is already in use by this game";
        return nullptr;
    }
    if (Mix_OpenAudio(kRequestedRate, AUDIO_S16SYS, kRequestedChannels, kBufferFrames) != 0) {
        error = Mix_GetError();
        deviceOpen = false;
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // The device may differ from the request in rate and channels, and loadClip() converts to
    // whatever it has. The sample format cannot vary, because render() writes 16-bit samples.
    if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
        error = "the sound device offers no 16-bit output";
        Mix_CloseAudio();
        deviceOpen = false;
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(rate, channels));
}

MixerAudioBackend::MixerAudioBackend(int deviceRate, int deviceChannels)
    : deviceRate_(deviceRate), deviceChannels_(deviceChannels) {
    growChannels(kInitialChannels);
}

// The order matters: halting comes first so that the audio thread stops reading the clips, the
// chunks go while the mixer is still open, and the claim on the device is released once everything
// is closed.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    stopSubsystem();
    deviceOpen = false;
}

// Keeps channels_[i] matched to mixer channel i. Channels are held by pointer because the mixer
// keeps the address given to it as the effect's argument, which must survive growth of the vector.
void MixerAudioBackend::growChannels(int count) {
    int allocated = Mix_AllocateChannels(count);
    while (static_cast<int>(channels_.size()) < allocated) {
        auto ch = std::make_unique<Channel>();
        ch->deviceChannels = deviceChannels_;
        channels_.push_back(std::move(ch));
    }
}

MixerAudioBackend::Channel* MixerAudioBackend::channel(int voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= channels_.size()) return nullptr;
    return channels_[static_cast<std::size_t>(voice)].get();
}

void MixerAudioBackend::loadClip(const AudioClip& clip) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                          AUDIO_S16SYS, static_cast<Uint8>(deviceChannels_), deviceRate_) < 0)
        throw std::runtime_error("cannot convert clip '" + clip.name + "': " + SDL_GetError());

    auto loaded = std::make_unique<LoadedClip>();
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    std::size_t outBytes = bytes;
    // SDL converts in place, so the buffer needs room for the largest intermediate result: 1000
    // bytes with a len_mult of 2 take 1000 samples, or 2000 bytes.
    loaded->pcm.resize((bytes * static_cast<std::size_t>(cvt.len_mult) + 1) / sizeof(std::int16_t));
    std::memcpy(loaded->pcm.data(), clip.samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = reinterpret_cast<Uint8*>(loaded->pcm.data());
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0)
            throw std::runtime_error("cannot convert clip '" + clip.name + "': " + SDL_GetError());
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(deviceChannels_);
    loaded->frames = outBytes / frameBytes;
    loaded->pcm.resize(loaded->frames * static_cast<std::size_t>(deviceChannels_));
    // The chunk keeps a raw pointer into `pcm`, so it is made after the last resize.
    loaded->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded->pcm.data()),
                                          static_cast<Uint32>(loaded->frames * frameBytes)));
    if (!loaded->chunk) throw std::runtime_error("cannot load clip '" + clip.name + "': " + Mix_GetError());

    // Reached only with a complete new clip, so a conversion that throws leaves the old one loaded
    // and playing.
    auto& slot = clips_[clip.name];
    if (slot) {
        // Channels still reading the old samples stop before those samples go.
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i]->clip == slot.get()) stop(static_cast<int>(i));
    }
    slot = std::move(loaded);
}

// Doubles the channels when all are taken, 16 to 32 and on up to 256; the first new one then has
// the old count as its index. Returns -1 at the limit or when the mixer adds none.
int MixerAudioBackend::freeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i]->clip && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    int before = channelCount();
    if (before >= kMaxChannels) return -1;
    growChannels(std::min(before * 2, kMaxChannels));
    return channelCount() > before ? before : -1;
}

int MixerAudioBackend::play(const std::string& clip, const VoiceSettings& settings) {
    auto found = clips_.find(clip);
    if (found == clips_.end()) return -1;
    int voice = freeChannel();
    if (voice < 0) return -1;
    Channel& ch = *channels_[static_cast<std::size_t>(voice)];
    const LoadedClip& loaded = *found->second;

    // An effect left over from a channel the mixer stopped on its own must not run twice.
    Mix_UnregisterAllEffects(voice);
    // All of this is set before the effect is registered, since render() may run as soon as the
    // channel plays. `ended` may still be true from the last voice and would make update() stop
    // the new one.
    ch.clip = &loaded;
    ch.reader.emplace(loaded.pcm.data(), loaded.frames, deviceChannels_, settings.loop);
    ch.rate.store(settings.pitch);
    ch.ended.store(false);
    Mix_Volume(voice, mixVolume(settings.volume));
    // The chunk itself always loops: the resampler decides where a clip that does not loop ends.
    if (Mix_RegisterEffect(voice, &Channel::render, nullptr, &ch) == 0 ||
        Mix_PlayChannel(voice, loaded.chunk.get(), -1) < 0) {
        // The effect may be registered although playing failed, so both it and the claim on the
        // channel are undone.
        Mix_UnregisterAllEffects(voice);
        ch.clip = nullptr;
        return -1;
    }
    return voice;
}

void MixerAudioBackend::stop(int voice) {
    Channel* ch = channel(voice);
    if (!ch) return;
    // Halted before the channel is marked free, so render() is no longer using the reader when
    // play() replaces it.
    Mix_HaltChannel(voice);
    ch->clip = nullptr;
}

bool MixerAudioBackend::isPlaying(int voice) const {
    Channel* ch = channel(voice);
    // The chunk loops forever, so Mix_Playing() alone would still report a clip that has ended.
    return ch && ch->clip && !ch->ended.load(std::memory_order_acquire) && Mix_Playing(voice) != 0;
}

void MixerAudioBackend::setVolume(int voice, float volume) {
    if (channel(voice)) Mix_Volume(voice, mixVolume(volume));
}

void MixerAudioBackend::setPitch(int voice, float pitch) {
    if (Channel* ch = channel(voice)) ch->rate.store(pitch, std::memory_order_relaxed);
}

void MixerAudioBackend::update(double /*realSeconds*/) {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i]->clip && channels_[i]->ended.load(std::memory_order_acquire))
            stop(static_cast<int>(i));
}

}  // namespace engine
