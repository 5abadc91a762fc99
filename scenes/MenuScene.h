#pragma once

namespace engine {
class Scene;
}

/// Builds the menu scene (build index 1).
void buildMenuScene(engine::Scene& scene);
