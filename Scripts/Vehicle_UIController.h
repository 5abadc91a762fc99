#pragma once

#include "Scripts/eSteerControlType.h"
#include "Scripts/eVehicleTransmitionType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {
class VehicleController;
}

/// The bridge from the player's driving settings and the HUD's mode buttons to the vehicle kit, the only
/// game code that writes the kit's shared settings. At level start it applies the stored steering mode
/// (buttons when none or an unknown one is stored), the tilt sensitivity and the speed unit, and forces
/// the automatic transmission; at run time two buttons cycle the steering mode and the transmission.
/// The engine button is relayed to the hub.
class Vehicle_UIController : public engine::Component {
public:
    Vehicle_UIController();

    void EngineStart(bool temp);
    void SwitchSteerControl();
    void ChangeVehicleTransmision();
    void ChangeSteerControlRuntime(eSteerControlType steerControlType);
    void ChangeVehicleTransmisionType(eVehicleTransmitionType transmisionType);
    void SetUIControl(engine::ObjectRef vehicle);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void inspect(engine::InspectFields& out) const override;

private:
    engine::Handle<engine::VehicleController> carControlScript;
    int steerCount = 0;
    eVehicleTransmitionType vehicleTransmisionType{};
    int count = 0;
};
