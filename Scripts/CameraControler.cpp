/*
 * Subscribes to the vehicle, camera and level-complete events while enabled and turns them into
 * changes of the vehicle camera. A vehicle switch stores that vehicle's driver camera, retargets
 * the vehicle camera and reapplies the view held in count; ChangeCamera steps count first and then
 * applies it. Each applied view is announced through FpsCameraEvent, which the vehicles'
 * CheckPointsScript uses to hide or show the driver.
 */
#include "Scripts/CameraControler.h"

#include "Scripts/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleCamera.h"

CameraControler::CameraControler() {
    bind("ChangeCamera", &CameraControler::ChangeCamera);
    bind("CameraPos", &CameraControler::CameraPos);
}

void CameraControler::OnEnable() {
    EventManager::SwitchVehicleControlsEvent.subscribe(this, &CameraControler::DefaultCameraPos);
    EventManager::CameraSettingEvent.subscribe(this, &CameraControler::CameraPos);
    EventManager::LevelCompleteCamEvent.subscribe(this, &CameraControler::ChangeOnLevelComplete);
}

void CameraControler::OnDisable() {
    EventManager::SwitchVehicleControlsEvent.unsubscribe(this, &CameraControler::DefaultCameraPos);
    EventManager::CameraSettingEvent.unsubscribe(this, &CameraControler::CameraPos);
    EventManager::LevelCompleteCamEvent.unsubscribe(this, &CameraControler::ChangeOnLevelComplete);
}

void CameraControler::Start() { startRoutine(findLevelCompleteCamera()); }

engine::Routine CameraControler::findLevelCompleteCamera() {
    // levelCompCam stays empty for the first half second, until this lookup has run.
    co_await engine::WaitSeconds{0.5};
    levelCompCam = engine().scenes().findWithTag("levelcompcam");
}

engine::SceneObject& CameraControler::rig() const {
    engine::SceneObject* first = vehicleCamera->object().child(0);
    if (!first) throw std::logic_error("the vehicle camera has no rig");
    return *first;
}

void CameraControler::DefaultCameraPos(engine::ObjectRef player) {
    engine().log().write("player name : " + player->name());
    playerCamPos = player->findChild("drivercam");
    vehicleCamera->setTarget(player);
    // Runs after playerCamPos is replaced, because the driver view switches on whatever camera is
    // stored there.
    CameraPos(0);
}

// The argument is not read: the view applied is the one count holds.
void CameraControler::CameraPos(int /*index*/) {
    switch (count) {
        case 0:
            // Relies on the cycle order: view 2 has already switched the rig back on and the
            // driver camera off, so only the mode needs to change.
            vehicleCamera->setMode(engine::VehicleCamera::kThirdPerson);
            FpsCameraEvent.raise(false);
            break;
        case 1:
            playerCamPos->setActive(true);
            rig().setActive(false);
            FpsCameraEvent.raise(true);
            break;
        case 2:
            playerCamPos->setActive(false);
            rig().setActive(true);
            vehicleCamera->setMode(engine::VehicleCamera::kOrbit);
            FpsCameraEvent.raise(false);
            break;
        default:
            break;
    }
}

void CameraControler::ChangeCamera() {
    // Wraps before 3: from 0 the views go 1, 2, then 0 again.
    count = count + 1 == 3 ? 0 : count + 1;
    CameraPos(count);
}

void CameraControler::ChangeOnLevelComplete() { vehicleCamera->setTarget(levelCompCam); }

void CameraControler::inspect(engine::InspectFields& out) const { out.emplace_back("count", std::to_string(count)); }
