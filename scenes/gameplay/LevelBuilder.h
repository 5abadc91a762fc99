#pragma once

#include "scenes/content/LevelData.h"

namespace engine {
class SceneObject;
}

/// Builds one level's own objects under its level object (a child of the level container): the ground,
/// the route or the lot, the stunt volumes, props, the fence, the "over" floor that ends the level for a
/// vehicle that falls, and the start marker "vehiclepos".
struct LevelBuilder {
    /// Height of a stunt route's deck above the valley floor; parking lots lie on the ground.
    static constexpr float kValleyDepth = 24.0f;
    /// A vehicle this far below its level's surface has fallen: the "over" floor starts here.
    static constexpr float kFallDepth = 3.0f;

    static void build(engine::SceneObject& level, const LevelData& data);
};
