#pragma once

#include "scenes/content/LevelData.h"

namespace engine {
class SceneObject;
}

/// Builds one level's own objects under its level object (a child of the level container): the ground,
/// the route (road pieces of the scenery kit, snapped end to end) or the lot, the stunt volumes, props,
/// the fence, the "over" floor that ends the level for a vehicle that falls, and the start marker
/// "vehiclepos".
struct LevelBuilder {
    static void build(engine::SceneObject& level, const LevelData& data);
};
