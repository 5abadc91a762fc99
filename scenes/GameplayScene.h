#pragma once

namespace engine {
class Scene;
}

/// Builds the gameplay scene (build index 2).
void buildGameplayScene(engine::Scene& scene);
