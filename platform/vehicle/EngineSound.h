#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneObject;

/// A vehicle's engine note: the AudioSource on its "All Audio Sources" child (or the first one below the
/// vehicle), playing while the engine runs and pitched up with engine speed. Only play, stop and the
/// pitch are touched; whoever deactivates the audio object silences it, and it starts again when active.
class EngineSound {
public:
    static constexpr float kIdlePitch = 0.7f;
    static constexpr float kRedlinePitch = 2.0f;

    /// Gives `vehicle` the note this plays: the looping "engine" clip on an "All Audio Sources" child, a
    /// metre ahead of the vehicle's middle, where the engine is.
    static AudioSource& addNote(SceneObject& vehicle);

    /// `revs` 0 at idle .. 1 at the rev limiter.
    void update(SceneObject& vehicle, bool running, float revs);
    void silence();

private:
    Handle<AudioSource> source_;
    bool playing_ = false;
};

}  // namespace engine
