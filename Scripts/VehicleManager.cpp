/*
 * Puts one child of the vehicle list into play and steers it through hub events. Start raises
 * SwitchVehicleEvent, whose handler here tags and activates the child and then announces it
 * through SwitchVehicleControlsEvent. The other handlers work on currentVehicle and the audio
 * object found under it, so a switch must have run before a pause, level end or reset arrives. A
 * continue takes two steps: ResetVehicle places the vehicle and, a second later, Resume lets it
 * go.
 */
#include "Scripts/VehicleManager.h"

#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/LevelEndGate.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/StoredChoice.h"
#include "Scripts/VehicleOwnership.h"
#include "platform/core/Engine.h"
#include "platform/core/TagIndex.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/vehicle/VehicleController.h"

// The delayed calls below find their method by these names, so each string must match the one
// given to invoke.
VehicleManager::VehicleManager() {
    bind("VehicleAudio", &VehicleManager::VehicleAudio);
    bind("Resume", &VehicleManager::Resume);
}

void VehicleManager::OnEnable() {
    EventManager::SwitchVehicleEvent.subscribe(this, &VehicleManager::SetVehicleControls);
    EventManager::ResetVehicleEvent.subscribe(this, &VehicleManager::ResetVehicle);
    EventManager::GameCrashedEvent.subscribe(this, &VehicleManager::PauseVehicleSound);
    EventManager::GamePauseEvent.subscribe(this, &VehicleManager::PauseVehicleSound);
    EventManager::GameCompleteEvent.subscribe(this, &VehicleManager::PauseVehicleSounds);
    EventManager::GameFailEvent.subscribe(this, &VehicleManager::PauseVehicleSounds);
    EventManager::GameTimeUpEvent.subscribe(this, &VehicleManager::PauseVehicleSounds);
}

void VehicleManager::OnDisable() {
    EventManager::SwitchVehicleEvent.unsubscribe(this, &VehicleManager::SetVehicleControls);
    EventManager::ResetVehicleEvent.unsubscribe(this, &VehicleManager::ResetVehicle);
    EventManager::GameCrashedEvent.unsubscribe(this, &VehicleManager::PauseVehicleSound);
    EventManager::GamePauseEvent.unsubscribe(this, &VehicleManager::PauseVehicleSound);
    EventManager::GameCompleteEvent.unsubscribe(this, &VehicleManager::PauseVehicleSounds);
    EventManager::GameFailEvent.unsubscribe(this, &VehicleManager::PauseVehicleSounds);
    EventManager::GameTimeUpEvent.unsubscribe(this, &VehicleManager::PauseVehicleSounds);
}

void VehicleManager::Start() {
    const auto& prefs = engine().get<engine::PrefsStore>();
    const int chosen = prefs.getInt("vehicleno");
    // The garage stores the vehicle last shown, bought or not: only an owned one is driven.
    EventManager::SwitchVehicleEvent.raise(VehicleOwnership::owned(prefs, chosen) ? chosen : 0);
    // Needs currentVehicle, which the event raised just above has set through SetVehicleControls.
    VehicleAudio();
}

int VehicleManager::storedSound() const { return engine().get<engine::PrefsStore>().getInt("sound"); }

void VehicleManager::SetVehicleControls(int vehiclenum) {
    engine().log().write("Vehicle manager");
    // Only the vehicle driven wears the player's tag, so whatever finds the player by it finds this one.
    if (currentVehicle) currentVehicle->setTag(std::string(engine::TagIndex::kUntagged));
    // A stored number outside the list (an older garage, a hand-edited store) plays the first vehicle.
    currentVehicle = Vehicles->child(StoredChoice::vehicleIndex(vehiclenum, Vehicles->childCount()));
    currentVehicle->setTag("Player");
    currentVehicle->setActive(true);
    // Raised after tagging and activation, so listeners receive a vehicle that is already live.
    EventManager::SwitchVehicleControlsEvent.raise(currentVehicle);
    EventManager::SetModeStateEvent.raise(Menu_UI_Controllers::modeSelectionState);
    invoke("VehicleAudio", 0.1);
}

// Only ever switches the sources off; a stored sound of 0 means muted.
void VehicleManager::VehicleAudio() {
    vehicleAllAudioSources = currentVehicle->findChild("All Audio Sources");
    if (storedSound() == 0) vehicleAllAudioSources->setActive(false);
}

// Acts only when the stored sound is 1, so the end of a pause cannot undo the mute applied by
// VehicleAudio.
void VehicleManager::PauseVehicleSound(bool ispause) {
    if (storedSound() == 1) vehicleAllAudioSources->setActive(!ispause);
}

void VehicleManager::PauseVehicleSounds() { vehicleAllAudioSources->setActive(false); }

void VehicleManager::ResetVehicle() {
    // Kinematic first, so that physics does not push the body while it is being moved; the cleared
    // inputs keep the car from setting off with the old throttle and steering.
    currentVehicle->getComponent<engine::RigidBody>()->setKinematic(true);
    if (auto* controller = currentVehicle->getComponent<engine::VehicleController>()) {
        controller->throttleInput = 0.0f;
        controller->steerInput = 0.0f;
    }
    currentVehicle->transform().setPosition(Constants::lastCheckpoint->transform().position());
    currentVehicle->transform().setRotation(Constants::lastCheckpoint->transform().rotation());
    // The continue resumes the level: it can end again, and the back key pauses again.
    LevelEndGate::reopen();
    invoke("Resume", 1.0);
}

void VehicleManager::Resume() {
    currentVehicle->getComponent<engine::RigidBody>()->setKinematic(false);
    // Besides ending the pause for the other listeners, this comes back to PauseVehicleSound,
    // which restores the audio silenced at the level's end.
    EventManager::GamePauseEvent.raise(false);
}
