#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// The minimap's hook for a target. Nothing raises MiniMapTargetEvent yet; the minimap itself follows
/// the vehicle chosen for the level (MiniMapView).
class MapManager : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void SetTarget(engine::ObjectRef target);
};
