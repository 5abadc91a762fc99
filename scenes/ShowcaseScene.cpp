/*
 * Puts together a drivable scene from the course, one vehicle, a following camera and touch
 * controls. The surroundings come first, then the vehicle, because the camera needs it as a
 * target; the on-screen controls come last and feed the DrivingControls component made before
 * them.
 */
#include "scenes/ShowcaseScene.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiCanvas.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "platform/vehiclelook/WheelEffects.h"
#include "scenes/SceneryCourse.h"

using engine::SceneObject;

namespace {

// Half of this is 450 m, while the woods reach at most 235 m from the origin along -Z, so the
// trees all stand on the ground.
constexpr float kGroundSize = 900.0f;

SceneObject& root(engine::Scene& scene, const char* name, glm::vec3 at = glm::vec3(0.0f), float yaw = 0.0f) {
    SceneObject& o = scene.createObject(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(engine::yawRotation(yaw));
    return o;
}

SceneObject& addVehicle(engine::Scene& scene, const ShowcaseOptions& options) {
    engine::VehicleSettings settings = engine::VehicleTunings::byName(options.vehicle);
    // kStart is in course space; it serves as a world position here only because buildShowcase
    // lays the course at the default origin and yaw.
    SceneObject& vehicle = root(scene, "Vehicle", SceneryCourse::kStart, 0.0f);
    vehicle.setTag("Player");
    engine::assembleVehicle(vehicle, settings);
    // The model gets the same settings as the assembly, so both work from one tuning.
    engine::buildVehicleModel(vehicle, options.vehicle, options.bodyColor, settings);
    engine::addWheelEffects(vehicle);
    engine::EngineSound::addNote(vehicle);
    return vehicle;
}

}  // namespace

void buildShowcase(engine::Scene& scene, const ShowcaseOptions& options) {
    engine::PhysicsWorld::install(scene.engine());
    SceneryCourse::addSun(scene, options.lighting);
    SceneryCourse::layGround(scene, kGroundSize);
    SceneryCourse::build(scene);
    // A ring of woods round the course, thicker beyond it.
    SceneryCourse::plantWoods(scene, {0.0f, 0.0f, -20.0f}, 95.0f, 215.0f, 70);
    SceneObject& vehicle = addVehicle(scene, options);
    auto& controls = root(scene, "DrivingControls").addComponent<engine::DrivingControls>();
    // The pivot begins at the vehicle's position instead of the origin. The vehicle is a root, so
    // its local position is also its world position.
    SceneObject& pivot = root(scene, "VehicleCamera", vehicle.transform().localPosition());
    pivot.addComponent<engine::VehicleCamera>().setTarget(vehicle);
    pivot.createChild("CameraRig").addComponent<engine::Camera>();
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::UiCanvas>();
    engine::OnScreenDrivingControls::build(canvas, controls);
}
