/*
 * Passes a scene object's sound requests to the AudioSystem, which is looked up anew on each call.
 * The source remembers only the voice of its main clip; one-shots are known to the system alone,
 * which finds them by owner. Awake registers the source, enabling may start the clip, disabling
 * silences everything, and destruction silences and then unregisters.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

AudioSystem* AudioSource::audio() const {
    return engine().find<AudioSystem>();
}

bool AudioSource::live(const char* what) const {
    if (isActiveAndEnabled()) return true;
    engine().log().warn(std::string("audio: ") + what + " ignored: the source on '" + object().path() +
                        "' is inactive");
    return false;
}

void AudioSource::play() {
    AudioSystem* system = audio();
    if (!system || !live("play")) return;
    // The old voice goes first so that a restart does not overlap itself. One-shots play on, and
    // an empty clip still ends the old voice.
    system->stopVoice(*this, channel_);
    channel_ = clip.empty() ? -1 : system->play(*this, clip, loop);
}

void AudioSource::stop() {
    // Not gated by live(), so an inactive source can be silenced too.
    if (AudioSystem* system = audio()) system->stopAll(*this);
    channel_ = -1;
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    AudioSystem* system = audio();
    if (system && live("playOneShot")) system->playOneShot(*this, clipName, volumeScale);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = audio();
    // channel_ may name a voice that has since ended and been reused, so the system also checks
    // the owner.
    return system && system->isPlaying(*this, channel_);
}

void AudioSource::setPitch(float value) {
    // The clamped value is what the field keeps: setting 5 reads back as 3.
    pitch = AudioSystem::playbackPitch(value);
    if (AudioSystem* system = audio()) system->refresh(*this);
}

void AudioSource::setVolume(float value) {
    volume = AudioSystem::unitVolume(value);
    if (AudioSystem* system = audio()) system->refresh(*this);
}

void AudioSource::Awake() {
    if (AudioSystem* system = audio()) system->registerSource(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) play();
}

void AudioSource::OnDisable() {
    stop();
}

void AudioSource::OnDestroy() {
    stop();
    if (AudioSystem* system = audio()) system->unregisterSource(*this);
}

void AudioSource::inspect(InspectFields& out) const {
    out.emplace_back("playing", isPlaying() ? "1" : "0");
    out.emplace_back("clip", clip.empty() ? "none" : clip);
    out.emplace_back("loop", loop ? "1" : "0");
    out.emplace_back("volume", fixedDecimals(volume));
    out.emplace_back("pitch", fixedDecimals(pitch));
}

}  // namespace engine
