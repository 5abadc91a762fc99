#pragma once

namespace engine {
class Scene;
}

/// Builds the splash scene (build index 0).
void buildSplashScene(engine::Scene& scene);
