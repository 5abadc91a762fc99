#pragma once

namespace engine {

class Engine;
class SceneObject;

/// Whether the engine's frames are drawn: a renderer is attached to its render system. Effects nobody can
/// see (a headless run: tests, the bot, scripts) make no pool and do no work, which keeps those runs lean;
/// they never touch the physics, so a run plays the same either way.
bool framesAreDrawn(const Engine& engine);

/// Skid marks and wheel dust on a driven vehicle (one with the kit's controller and its wheel visuals).
void addWheelEffects(SceneObject& vehicle);

}  // namespace engine
