/*
 * Holds the clip library and a map from backend voice ids to the sources that own them. Every
 * start goes through startVoice, which records the volume and pitch it sent; push later sends only
 * what has changed. The backend reuses ids, so a lookup by voice also checks the owner.
 * Registrations are kept apart from voices and remember what a source last started, even after the
 * sound has ended. frameEnd brings it all in line once a frame and drops what is over.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {

// Returns the reason as a clause that completes addClip's log line, or an empty string for a
// well-formed clip.
std::string whyMalformed(const AudioClip& clip) {
    if (clip.name.empty()) return "it has no name";
    if (clip.channels != 1 && clip.channels != 2)
        return "it has " + std::to_string(clip.channels) + " channels";
    if (clip.sampleRate < 8000 || clip.sampleRate > 192000)
        return "its sample rate " + std::to_string(clip.sampleRate) + " Hz is out of range";
    if (clip.samples.empty()) return "it has no samples";
    // channels is 1 or 2 by now, so the divisor cannot be zero. Five samples in stereo leave 5 % 2
    // = 1, half a frame.
    if (clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0)
        return "its last frame is cut short";
    return {};
}

}  // namespace

float AudioSystem::playbackPitch(float pitch) {
    // NaN needs its own test because std::clamp would pass it through: its comparisons with the
    // limits are both false.
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

float AudioSystem::unitVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    // The callback reads the volume through this object each time it runs, so the object must
    // outlive its use.
    engine_.statics().add("mastervolume", [this] { return fixedDecimals(masterVolume_); });
}

AudioSystem& AudioSystem::install(Engine& engine, AudioOutput output) {
    if (output == AudioOutput::Headless) return install(engine, std::make_unique<HeadlessAudioBackend>());
    auto device = std::make_unique<DeviceAudioBackend>(engine.log());
    device->settle();
    return install(engine, std::move(device));
}

AudioSystem& AudioSystem::install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    return engine.services().add(std::make_unique<AudioSystem>(engine, std::move(backend)));
}

bool AudioSystem::addClip(AudioClip clip) {
    if (std::string why = whyMalformed(clip); !why.empty()) {
        engine_.log().error("audio: clip '" + clip.name + "' not added: " + why);
        return false;
    }
    // The backend loads first: if it throws, clips_ is unchanged and does not list a clip that the
    // backend refused.
    try {
        backend_->loadClip(clip);
    } catch (const std::exception& e) {
        engine_.log().error(std::string("audio: ") + e.what());
        return false;
    }
    // The key needs its own copy because clip.name moves away with the clip in the same call.
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
    return true;
}

const AudioClip* AudioSystem::findClip(std::string_view name) const {
    // The map's transparent comparator accepts a string_view, so no temporary string is built.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioSystem::clipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

void AudioSystem::setMasterVolume(float volume) {
    // Refused here rather than passed to unitVolume, which would turn it into 0 and mute every
    // source that is not exempt.
    if (std::isnan(volume)) {
        engine_.log().warn("audio: master volume must be a number; it stays " + fixedDecimals(masterVolume_));
        return;
    }
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Voices whose owner is gone are skipped; frameEnd stops those.
    for (auto& [id, voice] : voices_)
        if (const AudioSource* owner = voice.owner.get()) push(id, voice, *owner);
}

// Finds the source's entry or appends a blank one. The reference points into a vector, so it holds
// only until the next registration is added or erased.
AudioSystem::Registration& AudioSystem::registration(AudioSource& source) {
    for (auto& r : sources_)
        if (r.source.get() == &source) return r;
    return sources_.emplace_back(Registration{Handle<AudioSource>(source), {}, false, false});
}

const AudioSystem::Registration* AudioSystem::findRegistration(const AudioSource& source) const {
    for (const auto& r : sources_)
        if (r.source.get() == &source) return &r;
    return nullptr;
}

void AudioSystem::registerSource(AudioSource& source) {
    // The new entry has started == false, which keeps the source out of sourceStates() until its
    // first successful play.
    registration(source);
}

void AudioSystem::unregisterSource(const AudioSource& source) {
    std::erase_if(sources_, [&](const Registration& r) { return r.source.get() == &source; });
}

float AudioSystem::effectiveVolume(const AudioSource& source) const {
    return voiceVolume(source, 1.0f);
}

// Each factor is clamped before multiplying. Source volume 0.5, scale 0.5 and master 0.8 give 0.2;
// an exempt source uses 1 for the master and gives 0.25.
float AudioSystem::voiceVolume(const AudioSource& source, float volumeScale) const {
    float master = source.ignoreMasterVolume ? 1.0f : masterVolume_;
    return unitVolume(unitVolume(source.volume) * unitVolume(volumeScale) * master);
}

int AudioSystem::startVoice(AudioSource& source, const std::string& clip, bool loop, float volumeScale,
                            bool oneShot) {
    if (!clips_.contains(clip)) {
        engine_.log().warn("audio: no clip '" + clip + "' for '" + source.object().path() + "'");
        return -1;
    }
    VoiceSettings settings{loop, voiceVolume(source, volumeScale), playbackPitch(source.pitch)};
    int id = backend_->play(clip, settings);
    if (id < 0) {
        engine_.log().warn("audio: no free voice for '" + clip + "' on '" + source.object().path() + "'");
        return -1;
    }
    // Assignment replaces an entry left by an ended voice whose id the backend has reused before
    // frameEnd removed it. The sent values start as those given to play, so the next push is
    // silent unless something changed.
    voices_[id] = Voice{Handle<AudioSource>(source), oneShot, volumeScale, settings.volume, settings.pitch};
    return id;
}

int AudioSystem::play(AudioSource& source, const std::string& clip, bool loop) {
    int id = startVoice(source, clip, loop, 1.0f, false);
    // A failed start leaves the registration alone, so it still names the last clip that did
    // start.
    if (id >= 0) {
        Registration& r = registration(source);
        r.clip = clip;
        r.loop = loop;
        r.started = true;
    }
    return id;
}

bool AudioSystem::playOneShot(AudioSource& source, const std::string& clip, float volumeScale) {
    if (startVoice(source, clip, false, volumeScale, true) < 0) return false;
    registration(source);
    // The path is stored as text, so the record stays readable after the object is gone.
    oneShots_.push_back({clip, source.object().path()});
    // The 257th unread entry pushes out the oldest.
    if (oneShots_.size() > kOneShotMemory) oneShots_.pop_front();
    return true;
}

void AudioSystem::stopVoice(const AudioSource& source, int voice) {
    auto it = voices_.find(voice);
    // Covers -1, a voice already dropped, and an id that now belongs to a one-shot or another
    // source; stopping any of these would cut off the wrong sound.
    if (it == voices_.end() || it->second.oneShot || it->second.owner.get() != &source) return;
    backend_->stop(voice);
    voices_.erase(it);
}

void AudioSystem::stopAll(const AudioSource& source) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.owner.get() == &source) {
            backend_->stop(it->first);
            // erase returns the next entry; advancing the erased iterator would be invalid.
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

bool AudioSystem::isPlaying(const AudioSource& source, int voice) const {
    // An entry can outlast its sound until frameEnd clears it, so the backend has the last word.
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.oneShot && it->second.owner.get() == &source &&
           backend_->isPlaying(voice);
}

void AudioSystem::refresh(const AudioSource& source) {
    for (auto& [id, voice] : voices_)
        if (voice.owner.get() == &source) push(id, voice, source);
}

void AudioSystem::push(int id, Voice& voice, const AudioSource& source) {
    float volume = voiceVolume(source, voice.volumeScale);
    float pitch = playbackPitch(source.pitch);
    // Exact float comparison is enough: unchanged inputs give the same result again, and only a
    // real change reaches the backend.
    if (volume != voice.sentVolume) backend_->setVolume(id, volume);
    if (pitch != voice.sentPitch) backend_->setPitch(id, pitch);
    voice.sentVolume = volume;
    voice.sentPitch = pitch;
}

std::vector<AudioSystem::SourceState> AudioSystem::sourceStates() const {
    std::vector<SourceState> states;
    // Walking the scenes gives scene order, whereas sources_ is in order of registration.
    engine_.scenes().walk([&](SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            auto* source = dynamic_cast<const AudioSource*>(&object.component(i));
            const Registration* r = source ? findRegistration(*source) : nullptr;
            // The reported clip and loop come from the last start, so editing the source's fields
            // since then does not alter them.
            if (r && r->started)
                states.push_back({source, r->clip, source->isPlaying(), r->loop, effectiveVolume(*source)});
        }
        return true;
    });
    return states;
}

std::vector<AudioSystem::OneShot> AudioSystem::takeOneShots() {
    std::vector<OneShot> taken(std::make_move_iterator(oneShots_.begin()),
                               std::make_move_iterator(oneShots_.end()));
    // Moving the elements out leaves emptied records behind in the deque, so it must still be
    // cleared.
    oneShots_.clear();
    return taken;
}

// The order matters: live voices get their current settings and orphans are stopped before the
// backend advances, and only then are ended voices dropped.
void AudioSystem::frameEnd(Engine& engine) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (const AudioSource* owner = it->second.owner.get()) {
            push(it->first, it->second, *owner);
            ++it;
        } else {
            // Its source is gone without having stopped it (a subclass whose OnDestroy skips ours, say).
            backend_->stop(it->first);
            it = voices_.erase(it);
        }
    }
    // Unscaled time keeps the voices running in real time whatever the game's time scale.
    backend_->update(engine.time().unscaledDeltaTime());
    // Follows update, which is what ends voices whose clip ran out; run earlier, it would keep
    // them for another frame.
    std::erase_if(voices_, [&](const auto& entry) { return !backend_->isPlaying(entry.first); });
    std::erase_if(sources_, [](const Registration& r) { return !r.source; });
}

}  // namespace engine
