#include "scenes/ProvingGroundScene.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenery/CourseMarkers.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"
#include "platform/ui/UiCanvas.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "platform/vehiclelook/WheelEffects.h"
#include "scenes/DriverModel.h"
#include "scenes/ProvingGroundReset.h"
#include "scenes/SceneryCourse.h"

using engine::Material;
using engine::MeshDesc;
using engine::MeshShape;
using engine::SceneObject;

namespace {

namespace look = engine::scenery_look;

/// The kit's course lies west of the test pieces, clear of them and of the loop's approach and exit,
/// turned round so that its start, lamps and parking lot are in view ahead of the vehicle's start.
constexpr glm::vec3 kSceneryCourse{-120.0f, 0.0f, 60.0f};
constexpr float kSceneryCourseYaw = 180.0f;

/// Solid geometry that looks exactly like its collision: the same generated triangles.
void showSolid(SceneObject& object, const MeshDesc& mesh, const Material& surface) {
    engine::showStatic(object, mesh, surface);
    engine::addCollision(object, engine::generateMesh(mesh));
}

SceneObject& child(SceneObject& parent, const std::string& name, glm::vec3 position,
                   float yawDegrees = 0.0f) {
    SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(engine::yawRotation(yawDegrees));
    return o;
}

SceneObject& root(engine::Scene& scene, const std::string& name, glm::vec3 position,
                  float yawDegrees = 0.0f) {
    SceneObject& o = scene.createObject(name);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(engine::yawRotation(yawDegrees));
    return o;
}

SceneObject& triggerVolume(SceneObject& parent, const std::string& name, glm::vec3 position, glm::vec3 size,
                           float yawDegrees = 0.0f) {
    SceneObject& o = child(parent, name, position, yawDegrees);
    auto& volume = o.addComponent<engine::BoxCollider>(size, glm::vec3(0, size.y * 0.5f, 0));
    volume.isTrigger = true;
    return o;
}

/// A flat painted strip lying on the ground from `from` along `yawDegrees` for `length` metres.
void paintStrip(SceneObject& parent, const std::string& name, glm::vec3 from, float yawDegrees, float length,
                float width, const Material& paint) {
    glm::vec3 ahead = engine::yawRotation(yawDegrees) * glm::vec3(0, 0, -1);
    SceneObject& strip =
        child(parent, name, from + ahead * (length * 0.5f) + glm::vec3(0, 0.01f, 0), yawDegrees);
    engine::showStatic(strip, {MeshShape::Box, {width, 0.02f, length}}, paint).castShadows = false;
}

void addLoopCourse(engine::Scene& scene) {
    StuntLoop loop;
    float yaw = -loop.entryYawDegrees();
    SceneObject& course = root(scene, "LoopCourse", ProvingGroundLayout::kLoopEntry);
    // The asphalt runs on behind the start, so the vehicle stands on it whole.
    float asphalt = ProvingGroundLayout::kApproachLength + ProvingGroundLayout::kRunOffBehindStart;
    constexpr float kWidth = 6.0f;
    paintStrip(course, "Approach", engine::yawRotation(yaw) * glm::vec3(0, 0, asphalt), yaw, asphalt, kWidth,
               look::road(kWidth));
    paintStrip(course, "Exit", loop.exit(), yaw, 80.0f, kWidth, look::road(kWidth));
    addStuntLoop(course, loop);

    // A row of gates along the approach, every 20 m.
    SceneObject& gates = child(course, "Gates", {0, 0, 0});
    for (int i = 0; i < 5; ++i) {
        float back = 20.0f * static_cast<float>(5 - i);
        glm::vec3 at = engine::yawRotation(yaw) * glm::vec3(0, 0, back);
        SceneObject& gate = triggerVolume(gates, "Gate" + std::to_string(i), at, {8.0f, 3.0f, 1.0f}, yaw);
        engine::addCheckpointGate(gate, glm::vec3(0.0f), 0.0f, 8.0f);
    }
}

void addRampAndJump(engine::Scene& scene) {
    SceneObject& ramp = root(scene, "Ramp", ProvingGroundLayout::kRamp);
    showSolid(ramp, {MeshShape::Ramp, {8.0f, 2.5f, 14.0f}}, look::kConcrete);

    SceneObject& jump = root(scene, "Jump", ProvingGroundLayout::kJump);
    showSolid(child(jump, "Takeoff", {0, 0, 0}), {MeshShape::Ramp, {8.0f, 2.0f, 10.0f}}, look::kConcrete);
    // Facing back, so it runs down towards -Z; its top edge is 14 m past the takeoff's.
    showSolid(child(jump, "Landing", {0, 0, -26.0f}, 180.0f), {MeshShape::Ramp, {8.0f, 2.0f, 14.0f}},
              look::kConcrete);
}

/// Four "parking" volumes: the whole bay, its two ends and its middle. A vehicle standing fully inside
/// overlaps them with 12 of its 5 colliders' pairs; halfway in, with far fewer.
void addParkingBay(engine::Scene& scene) {
    SceneObject& bay = root(scene, "ParkingBay", ProvingGroundLayout::kParkingBay);
    const float width = 3.0f, length = 6.0f, height = 2.2f, end = 1.8f;
    struct Part {
        const char* name;
        float z, depth;
    };
    for (const Part& p : {Part{"BayWhole", 0.0f, length}, Part{"BayFront", -(length - end) * 0.5f, end},
                          Part{"BayMiddle", 0.0f, 1.6f}, Part{"BayRear", (length - end) * 0.5f, end}})
        triggerVolume(bay, p.name, {0, 0, p.z}, {width, height, p.depth}).setTag("parking");
    for (float side : {-1.0f, 1.0f})
        paintStrip(bay, side < 0 ? "LineLeft" : "LineRight",
                   {side * (width * 0.5f + 0.05f), 0, length * 0.5f}, 0.0f, length, 0.1f, look::kLinePaint);
    // From the outer edge of the right line, leftwards, to the outer edge of the left one.
    float lineEnds = width * 0.5f + 0.1f;
    paintStrip(bay, "LineEnd", {lineEnds, 0, -length * 0.5f - 0.05f}, 90.0f, 2.0f * lineEnds, 0.1f, look::kLinePaint);
}

glm::vec4 paintOf(const std::string& tuning) {
    if (tuning == "muscle") return {0.75f, 0.1f, 0.1f, 1.0f};
    if (tuning == "suv") return {0.2f, 0.3f, 0.22f, 1.0f};
    if (tuning == "sports") return {0.95f, 0.75f, 0.1f, 1.0f};
    if (tuning == "buggy") return {0.9f, 0.45f, 0.1f, 1.0f};
    return {0.15f, 0.35f, 0.8f, 1.0f};
}

SceneObject& addVehicle(engine::Scene& scene, const engine::VehicleSettings& settings) {
    SceneObject& vehicle =
        root(scene, "Vehicle", ProvingGroundLayout::start(), ProvingGroundLayout::startYawDegrees());
    vehicle.setTag("Player");
    engine::assembleVehicle(vehicle, settings);
    SceneObject& model = engine::buildVehicleModel(vehicle, settings.name, paintOf(settings.name), settings);
    // The proving ground seats the game's own driver, as the levels do: the model's stays out.
    for (const char* part : {"Driver", "SteeringWheel"})
        if (SceneObject* own = model.findChild(part)) own->setActive(false);
    engine::addWheelEffects(vehicle);

    engine::EngineSound::addNote(vehicle);

    SceneObject& driverCam = vehicle.createChild("drivercam", false);
    driverCam.transform().setLocalPosition(
        {-0.35f, settings.chassis.size() > 2 ? settings.chassis[2].center.y + 0.2f : 1.2f, 0.1f});
    driverCam.addComponent<engine::Camera>().depth = 1;
    addDriver(vehicle, driverCam.transform().localPosition());
    return vehicle;
}

void addCamera(engine::Scene& scene, SceneObject& vehicle) {
    SceneObject& pivot = root(scene, "VehicleCamera", vehicle.transform().localPosition());
    pivot.addComponent<engine::VehicleCamera>().setTarget(vehicle);
    pivot.createChild("CameraRig").addComponent<engine::Camera>();
}

}  // namespace

glm::vec3 ProvingGroundLayout::start() {
    return kLoopEntry + engine::yawRotation(startYawDegrees()) * glm::vec3(0, 0, kApproachLength);
}

float ProvingGroundLayout::startYawDegrees() {
    return -StuntLoop{}.entryYawDegrees();
}

void buildProvingGround(engine::Scene& scene) {
    buildProvingGround(scene, engine::VehicleTunings::byName("hatchback"));
}

void buildProvingGround(engine::Scene& scene, const engine::VehicleSettings& vehicleSettings) {
    engine::PhysicsWorld::install(scene.engine());

    SceneryCourse::addSun(scene, "day");
    SceneryCourse::layGround(scene, ProvingGroundLayout::kGroundSize);
    addLoopCourse(scene);
    addRampAndJump(scene);
    addParkingBay(scene);
    SceneryCourse::build(scene, kSceneryCourse, kSceneryCourseYaw);
    SceneObject& vehicle = addVehicle(scene, vehicleSettings);
    auto& controls = root(scene, "DrivingControls", {0, 0, 0}).addComponent<engine::DrivingControls>();
    addCamera(scene, vehicle);

    auto& reset = root(scene, "Reset", {0, 0, 0}).addComponent<ProvingGroundReset>();
    reset.vehicle = vehicle;
    reset.camera = scene.findRoot("VehicleCamera");
    reset.start = ProvingGroundLayout::start();
    reset.startYawDegrees = ProvingGroundLayout::startYawDegrees();

    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::UiCanvas>();
    engine::OnScreenDrivingControls::build(canvas, controls);
}
