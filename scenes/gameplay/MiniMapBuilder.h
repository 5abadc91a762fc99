#pragma once

#include <cstddef>

#include "scenes/content/LevelData.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// The minimap in the HUD's upper-right corner: the level seen from above (its route, or its rings and
/// bay), and the player's marker. Returns the map, for the HUD to keep inside the screen's safe area.
struct MiniMapBuilder {
    static constexpr float kMapPixels = 220.0f;
    /// Design pixels from the canvas's top-right corner (the safe area's, once the HUD has placed it).
    static constexpr float kMargin = 24.0f;
    static engine::SceneObject& build(engine::Scene& scene, const LevelData& level, std::size_t mode);
};
