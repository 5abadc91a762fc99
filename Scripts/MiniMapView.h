#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {
class UiRect;
}

/// The minimap's display: a top-down picture of the level in a HUD corner (drawn by the scene) and the
/// player's marker, which follows the vehicle chosen for the level, turned with its heading.
class MiniMapView : public engine::Component {
public:
    /// Scene settings: the marker on the map, and the part of the world the map shows (x, z).
    engine::Handle<engine::UiRect> marker;
    glm::vec2 worldMin{-50.0f};
    glm::vec2 worldMax{50.0f};
    /// Size of the map in design pixels.
    glm::vec2 mapSize{200.0f};

    engine::ObjectRef target;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void FollowVehicle(engine::ObjectRef vehicle);

    /// Where a world point (x, z) lies on the map, design pixels from its lower-left corner; north (-Z) is
    /// up. Points outside the shown part stay on the map's edge.
    glm::vec2 toMap(glm::vec2 worldXZ) const;
};
