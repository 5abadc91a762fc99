#pragma once

#include <cstddef>

#include "scenes/content/LevelData.h"

namespace engine {
class Scene;
}

/// The minimap in the HUD's upper-right corner: the level seen from above (its route, or its rings and
/// bay), and the player's marker.
struct MiniMapBuilder {
    static constexpr float kMapPixels = 220.0f;
    static void build(engine::Scene& scene, const LevelData& level, std::size_t mode);
};
