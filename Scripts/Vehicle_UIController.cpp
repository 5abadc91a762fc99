/*
 * Passes driving settings to the kit by way of the hub. Start and the two cycling buttons raise
 * events, and this class's own subscriptions to them write KitSettings and the current vehicle, so
 * OnEnable must have run before Start raises anything. The vehicle may be announced before or
 * after a transmission is chosen: in both orders its semiAutomatic ends up as the opposite of the
 * kit's automaticGear. steerCount and count remember where each button's cycle stands.
 */
#include "Scripts/Vehicle_UIController.h"

#include <string>

#include "Scripts/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/VehicleController.h"

namespace {

constexpr const char* kSteeringKey = "SteeringControlType";
constexpr const char* kTransmissionKey = "transmision";
constexpr const char* kTiltKey = "tiltsensitivity";
constexpr const char* kMetricsKey = "metrics";
// The same number as eSpeedoMeterUnitType::MPH; any other stored value selects Kmh.
constexpr int kMph = 2;

// A plain range check, which holds because the modes are numbered 1 to 3 without a gap: 0 and 4
// are both refused.
bool knownSteering(int value) {
    return value >= static_cast<int>(eSteerControlType::SteeringWheel) &&
           value <= static_cast<int>(eSteerControlType::SteeringTilt);
}

}  // namespace

Vehicle_UIController::Vehicle_UIController() {
    bind("EngineStart", &Vehicle_UIController::EngineStart);
    bind("SwitchSteerControl", &Vehicle_UIController::SwitchSteerControl);
    bind("ChangeVehicleTransmision", &Vehicle_UIController::ChangeVehicleTransmision);
    bind("ChangeSteerControlRuntime", &Vehicle_UIController::ChangeSteerControlRuntime);
    bind("ChangeVehicleTransmisionType", &Vehicle_UIController::ChangeVehicleTransmisionType);
}

void Vehicle_UIController::OnEnable() {
    EventManager::SwitchVehicleControlsEvent.subscribe(this, &Vehicle_UIController::SetUIControl);
    EventManager::SwitchSteerControlEvent.subscribe(this, &Vehicle_UIController::ChangeSteerControlRuntime);
    EventManager::VehicleTransmitionTypeEvent.subscribe(this, &Vehicle_UIController::ChangeVehicleTransmisionType);
}

void Vehicle_UIController::OnDisable() {
    EventManager::SwitchVehicleControlsEvent.unsubscribe(this, &Vehicle_UIController::SetUIControl);
    EventManager::SwitchSteerControlEvent.unsubscribe(this, &Vehicle_UIController::ChangeSteerControlRuntime);
    EventManager::VehicleTransmitionTypeEvent.unsubscribe(this,
                                                          &Vehicle_UIController::ChangeVehicleTransmisionType);
}

void Vehicle_UIController::Start() {
    engine::PrefsStore& prefs = engine().get<engine::PrefsStore>();
    // Writes the default only when the key is absent, so a stored choice is never overwritten
    // here.
    if (!prefs.hasKey(kSteeringKey)) prefs.setInt(kSteeringKey, static_cast<int>(eSteerControlType::SteeringButton));
    // A value no build ever wrote plays as buttons; the key is left for the settings panel to mend.
    int stored = prefs.getInt(kSteeringKey, static_cast<int>(eSteerControlType::SteeringButton));
    int steering = knownSteering(stored) ? stored : static_cast<int>(eSteerControlType::SteeringButton);
    EventManager::SwitchSteerControlEvent.raise(static_cast<eSteerControlType>(steering));
    // Starts the cycle at the mode in use: with 2 stored, the first press of the button gives 3.
    steerCount = steering;

    // A manual choice from the settings never survives the start of a level.
    prefs.setInt(kTransmissionKey, static_cast<int>(eVehicleTransmitionType::Automatic));
    EventManager::VehicleTransmitionTypeEvent.raise(
        static_cast<eVehicleTransmitionType>(prefs.getInt(kTransmissionKey)));

    engine::KitSettings& kit = engine::KitSettings::of(engine());
    // Tilt and speed unit are copied once here; this class does not pick up later changes to the
    // stored values during the level.
    kit.tiltSensitivity = prefs.getFloat(kTiltKey);
    kit.speedUnit = prefs.getInt(kMetricsKey) == kMph ? engine::SpeedUnit::Mph : engine::SpeedUnit::Kmh;
    count = static_cast<int>(vehicleTransmisionType);
}

// Steps through 1, 2, 3 and back to 1: from 3, the next number would be 4, so it wraps. The kit is
// written by ChangeSteerControlRuntime when the event comes back, and the new mode is not stored
// here.
void Vehicle_UIController::SwitchSteerControl() {
    steerCount = steerCount + 1 >= 4 ? 1 : steerCount + 1;
    EventManager::SwitchSteerControlEvent.raise(static_cast<eSteerControlType>(steerCount));
}

void Vehicle_UIController::ChangeVehicleTransmision() {
    // Alternates between 1 and 2: from 2, the next number would be 3, so it returns to 1.
    count = count + 1 >= 3 ? 1 : count + 1;
    vehicleTransmisionType = static_cast<eVehicleTransmitionType>(count);
    EventManager::VehicleTransmitionTypeEvent.raise(vehicleTransmisionType);
}

// Each mode sets both flags, so the one left on by the previous mode is cleared; both off means
// buttons. A value outside the enum leaves the kit as it was.
void Vehicle_UIController::ChangeSteerControlRuntime(eSteerControlType steerControlType) {
    engine::KitSettings& kit = engine::KitSettings::of(engine());
    switch (steerControlType) {
        case eSteerControlType::SteeringWheel:
            kit.useSteeringWheel = true;
            kit.useTilt = false;
            break;
        case eSteerControlType::SteeringButton:
            kit.useSteeringWheel = false;
            kit.useTilt = false;
            break;
        case eSteerControlType::SteeringTilt:
            kit.useTilt = true;
            kit.useSteeringWheel = false;
            break;
        default:
            break;
    }
}

void Vehicle_UIController::ChangeVehicleTransmisionType(eVehicleTransmitionType transmisionType) {
    bool manual = transmisionType == eVehicleTransmitionType::Manual;
    // Anything but the two known values is dropped before the kit or the vehicle is touched.
    if (!manual && transmisionType != eVehicleTransmitionType::Automatic) return;
    engine::KitSettings::of(engine()).automaticGear = !manual;
    // Before the vehicle is announced there is nothing to switch; it takes the kit's choice when it comes.
    if (engine::VehicleController* car = carControlScript.get()) car->semiAutomatic = manual;
}

void Vehicle_UIController::EngineStart(bool temp) {
    EventManager::StartEngineEvent.raise(temp);
    EventManager::ClickSoundEvent.raise();
}

void Vehicle_UIController::SetUIControl(engine::ObjectRef vehicle) {
    engine().log().write("set ui controls");
    // A null vehicle, or one without a controller, clears the handle, and later transmission
    // changes then reach the kit settings alone.
    carControlScript = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr;
    if (engine::VehicleController* car = carControlScript.get())
        car->semiAutomatic = !engine::KitSettings::of(engine()).automaticGear;
}

void Vehicle_UIController::inspect(engine::InspectFields& out) const {
    out.emplace_back("steerCount", std::to_string(steerCount));
    out.emplace_back("transmission", std::to_string(static_cast<int>(vehicleTransmisionType)));
}
