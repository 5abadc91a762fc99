/*
 * Tracks voices as plain records. loadClip() keeps just a clip's length, play() puts a record in a
 * slot, and update() moves its position on until the clip ends or wraps. A voice id is the index
 * of its slot, so slots are emptied in place and not erased; ids that name no playing voice change
 * nothing.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <cmath>

namespace engine {

void HeadlessAudioBackend::loadClip(const AudioClip& clip) {
    clipSeconds_[clip.name] = clip.seconds();
}

int HeadlessAudioBackend::play(const std::string& clip, const VoiceSettings& settings) {
    if (!clipSeconds_.contains(clip)) return -1;
    // Takes the lowest empty slot, so ids are reused: with 0 and 2 playing, the next voice is 1.
    std::size_t slot = 0;
    while (slot < slots_.size() && slots_[slot]) ++slot;
    if (slot == slots_.size()) slots_.emplace_back();
    int id = static_cast<int>(slot);
    slots_[slot] = Voice{id, clip, settings.loop, settings.volume, settings.pitch, 0.0};
    return id;
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::find(int voice) {
    if (voice < 0 || static_cast<std::size_t>(voice) >= slots_.size() || !slots_[voice]) return nullptr;
    return &*slots_[voice];
}

void HeadlessAudioBackend::stop(int voice) {
    if (find(voice)) slots_[voice].reset();
}

bool HeadlessAudioBackend::isPlaying(int voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < slots_.size() && slots_[voice].has_value();
}

void HeadlessAudioBackend::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

void HeadlessAudioBackend::setPitch(int voice, float pitch) {
    if (Voice* v = find(voice)) v->pitch = pitch;
}

void HeadlessAudioBackend::update(double realSeconds) {
    for (auto& slot : slots_) {
        if (!slot) continue;
        // play() admits only loaded clips and none is ever removed, so at() finds the length.
        double length = clipSeconds_.at(slot->clip);
        slot->position += realSeconds * slot->pitch;
        if (slot->position < length) continue;
        // A loop of zero length ends too, since fmod() by zero gives NaN. Otherwise the overshoot
        // is kept: 2.5 s into a 2 s loop becomes 0.5 s.
        if (!slot->loop || length <= 0.0)
            slot.reset();
        else
            slot->position = std::fmod(slot->position, length);
    }
}

std::vector<HeadlessAudioBackend::Voice> HeadlessAudioBackend::voices() const {
    std::vector<Voice> out;
    for (const auto& slot : slots_)
        if (slot) out.push_back(*slot);
    return out;
}

std::optional<HeadlessAudioBackend::Voice> HeadlessAudioBackend::voiceOf(const std::string& clip) const {
    for (const auto& slot : slots_)
        if (slot && slot->clip == clip) return *slot;
    return std::nullopt;
}

}  // namespace engine
