#pragma once

namespace engine {
class SceneManager;
}

/// Registers every scene under its build index: 0 splash, 1 menu, 2 gameplay, 3 the proving ground.
void registerGameScenes(engine::SceneManager& scenes);
