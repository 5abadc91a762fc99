#pragma once

namespace engine {
class SceneManager;
}

/// Registers every scene under its build index: 0 splash, 1 menu, 2 gameplay, 3 the proving ground, 4 the
/// scenery showcase. Each scene starts from the default render settings and sets the look it wants.
void registerGameScenes(engine::SceneManager& scenes);
