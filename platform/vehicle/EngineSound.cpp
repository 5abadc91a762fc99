/*
 * Creates a vehicle's engine note and drives it: update() looks for a source while it holds none,
 * then calls play or stop only when audibility changes.
 */
#include "platform/vehicle/EngineSound.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

namespace {
constexpr const char* kHolder = "All Audio Sources";
}  // namespace

AudioSource& EngineSound::addNote(SceneObject& vehicle) {
    SceneObject& holder = vehicle.createChild(kHolder);
    holder.transform().setLocalPosition({0.0f, 0.5f, -1.0f});
    auto& note = holder.addComponent<AudioSource>();
    note.clip = "engine";
    note.loop = true;
    return note;
}

void EngineSound::update(SceneObject& vehicle, bool running, float revs) {
    if (!source_) {
        SceneObject* holder = vehicle.findChild(kHolder);
        source_ = holder ? holder->getComponentInChildren<AudioSource>()
                         : vehicle.getComponentInChildren<AudioSource>();
        // A newly found source counts as stopped, so the audible check below starts it.
        playing_ = false;
        if (!source_) return;
    }
    bool audible = running && source_->isActiveAndEnabled();
    if (audible && !playing_) source_->play();
    if (!audible && playing_) source_->stop();
    playing_ = audible;
    // Revs are clamped first: 0.5 gives 0.7 + 1.3 * 0.5 = 1.35, and 1.2 stays at the redline's
    // 2.0.
    if (playing_) source_->setPitch(kIdlePitch + (kRedlinePitch - kIdlePitch) * std::clamp(revs, 0.0f, 1.0f));
}

void EngineSound::silence() {
    if (source_ && playing_) source_->stop();
    playing_ = false;
}

}  // namespace engine
