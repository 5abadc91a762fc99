#include "scenes/gameplay/VehicleListBuilder.h"

#include "Scripts/CheckPointsScript.h"
#include "Scripts/CrashDetector.h"
#include "Scripts/ParkingDetectionScript.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleTunings.h"
#include "scenes/DriverModel.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "platform/vehiclelook/WheelEffects.h"
#include "scenes/gameplay/Scenery.h"

using engine::SceneObject;

namespace {

/// The ring to drive through next glows.
const engine::Material kCurrentRing{{1.0f, 0.85f, 0.1f, 1.0f}, {0.6f, 0.45f, 0.0f}};

}  // namespace

void VehicleListBuilder::build(SceneObject& list, const VehicleCatalog& catalog, SceneObject& levelManager) {
    for (const VehicleEntry& entry : catalog.vehicles) {
        engine::VehicleSettings settings = engine::VehicleTunings::byName(entry.tuning);
        SceneObject& vehicle = list.createChild(entry.name, false);
        engine::assembleVehicle(vehicle, settings);
        engine::SceneObject& model = engine::buildVehicleModel(vehicle, entry.tuning, glm::vec4(entry.paint, 1.0f), settings);
        // The game seats its own driver, whose hands follow the player's wheel: the model's stays out.
        for (const char* part : {"Driver", "SteeringWheel"})
            if (engine::SceneObject* own = model.findChild(part)) own->setActive(false);
        engine::addWheelEffects(vehicle);

        engine::EngineSound::addNote(vehicle).playOnAwake = true;

        SceneObject& driverCam = vehicle.createChild("drivercam", false);
        // Low enough that the head stays under the model's roof.
        float eye = settings.chassis.size() > 2 ? settings.chassis[2].center.y - 0.05f : 1.0f;
        driverCam.transform().setLocalPosition({-0.35f, eye, 0.1f});
        driverCam.addComponent<engine::Camera>().depth = 1;

        // On the left, as in most of the world's cars, with the hands on the wheel.
        SceneObject& driver = addDriver(vehicle, driverCam.transform().localPosition());
        // What the driver view hides: the head the camera would sit in, not the hands on the wheel.
        vehicle.addComponent<CheckPointsScript>().character = driver.findChild("Body");
        auto& parking = vehicle.addComponent<ParkingDetectionScript>();
        parking.levelManager = &levelManager;
        parking.currentMaterial = kCurrentRing;
        vehicle.addComponent<CrashDetector>();
    }
}
