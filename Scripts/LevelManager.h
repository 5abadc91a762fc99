#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// The level container: one child per level, child i being level i + 1, all inactive until the level
/// start shows the chosen one. Places the chosen vehicle on the level's start marker "vehiclepos".
class LevelManager : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Listener of SwitchVehicleControlsEvent: the vehicle to the start marker, which becomes the last
    /// checkpoint.
    void GetVehiclePos(engine::ObjectRef vehicle);

    /// The level object being played.
    engine::SceneObject& currentLevel() const;
};
