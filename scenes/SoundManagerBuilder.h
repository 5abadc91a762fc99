#pragma once

namespace engine {
class Scene;
}
class SoundManager;

/// The sound manager of a scene with its two sources: the music, looping from the scene's start, and the
/// general source for the one-shots, exempt from the master volume so that the completion fanfare (and a
/// click on a paused level) is heard while everything else is silenced.
SoundManager& buildSoundManager(engine::Scene& scene);
