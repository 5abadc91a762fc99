#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// Activates the chosen vehicle and announces it, keeps its audio in step with pauses and level ends, and
/// puts it back at the last checkpoint when the player continues.
class VehicleManager : public engine::Component {
public:
    VehicleManager();

    /// Scene setting: child i is vehicle i ("vehicleno").
    engine::ObjectRef Vehicles;
    engine::ObjectRef currentVehicle;
    engine::ObjectRef vehicleAllAudioSources;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetVehicleControls(int vehiclenum);
    void ResetVehicle();
    void PauseVehicleSound(bool ispause);
    void PauseVehicleSounds();
    void VehicleAudio();
    void Resume();

private:
    int storedSound() const;
};
