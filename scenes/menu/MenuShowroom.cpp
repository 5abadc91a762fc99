/*
 * Builds the 3D scene behind the menu: sky and fog, a floor, a light, a camera and a turntable
 * with the catalogue's vehicles on it. The vehicles hang under the table object, so they turn with
 * it. Each one is raised by a height worked out from its own wheels and gets a name plate pointing
 * at the shared UI label, which therefore has to exist before the build and outlive the vehicles.
 */
#include "scenes/menu/MenuShowroom.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Turntable.h"
#include "Scripts/VehicleNamePlate.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "scenes/content/VehicleCatalog.h"

using engine::SceneObject;

namespace {

constexpr float kTableRadius = 3.4f;
// Used for the table's mesh and for the height at which vehicles stand, so the two cannot drift
// apart.
constexpr float kTableHeight = 0.18f;

void addStudio(engine::Scene& scene) {
    // If the engine has no render settings, sky and fog are skipped and the rest of the studio is
    // still built.
    if (auto* render = scene.engine().find<engine::RenderSettings>()) {
        render->skyMaterial.top = {0.02f, 0.03f, 0.08f, 1.0f};
        render->skyMaterial.horizon = {0.16f, 0.22f, 0.38f, 1.0f};
        render->skyMaterial.bottom = {0.05f, 0.06f, 0.10f, 1.0f};
        render->skyMaterial.sunSize = 0.0f;
        render->skyMaterial.clouds = 0.0f;
        render->skyMaterial.stars = 0.35f;
        render->ambientSkyColor = {0.42f, 0.46f, 0.60f, 1.0f};
        // The floor fades into the horizon instead of ending at an edge.
        render->fog = true;
        // Copied from the sky, so the horizon colour has to be set before this line.
        render->fogColor = render->skyMaterial.horizon;
        render->fogStart = 14.0f;
        render->fogEnd = 90.0f;
    }
    SceneObject& floor = scene.createObject("Floor");
    // The slab is 0.1 thick and centred on its position, so its upper face lies at y = 0.
    floor.transform().setLocalPosition({0, -0.05f, 0});
    floor.addComponent<engine::MeshRenderer>(
        engine::MeshDesc{engine::MeshShape::Cylinder, {1.0f, 0.1f, 1.0f}, 400.0f, 0.2f, 360.0f, 64},
        engine::Material{{0.10f, 0.11f, 0.15f, 1.0f}, {}, false, engine::Surface::Concrete});
    // A disc 0.25 wider than the table and much lower, so it shows as a lit ring round the table's
    // foot.
    SceneObject& glow = scene.createObject("TableGlow");
    glow.transform().setLocalPosition({0, 0.01f, 0});
    glow.addComponent<engine::MeshRenderer>(
        engine::MeshDesc{engine::MeshShape::Cylinder, {1.0f, 0.02f, 1.0f}, kTableRadius + 0.25f, 0.2f, 360.0f, 64},
        engine::Material{{1.0f, 0.58f, 0.08f, 1.0f}, {0.9f, 0.45f, 0.05f}, true});

    SceneObject& sun = scene.createObject("StudioLight");
    // The right-hand factor applies first: the light tilts 55 degrees downwards, then turns 30
    // degrees about the vertical.
    sun.transform().setLocalRotation(engine::yawRotation(-30.0f) *
                                     glm::angleAxis(glm::radians(-55.0f), glm::vec3(1, 0, 0)));
    sun.addComponent<engine::DirectionalLight>().intensity = 1.2f;

    SceneObject& camera = scene.createObject("ShowroomCamera");
    camera.transform().setLocalPosition({0, 2.3f, 8.2f});
    camera.transform().setLocalRotation(glm::angleAxis(glm::radians(-11.0f), glm::vec3(1, 0, 0)));
    camera.addComponent<engine::Camera>().fieldOfViewDegrees = 36.0f;
}

/// Lifts a vehicle so that its wheels stand on the turntable.
float standingHeight(const engine::VehicleSettings& settings) {
    // Lowest wheel point relative to the vehicle's origin, capped at 0. A wheel at y = -0.3 with
    // radius 0.35 gives -0.65, so the vehicle is lifted to 0.18 + 0.65 = 0.83. Without wheels the
    // result is the table height.
    float lowest = 0.0f;
    for (const auto& wheel : settings.wheels) lowest = std::min(lowest, wheel.position.y - settings.wheelRadius);
    return kTableHeight - lowest;
}

}  // namespace

SceneObject& MenuShowroom::build(engine::Scene& scene, const VehicleCatalog& catalog, engine::UiText& nameLabel) {
    addStudio(scene);
    SceneObject& table = scene.createObject("Turntable");
    table.transform().setLocalRotation(engine::yawRotation(35.0f));
    table.addComponent<Turntable>();
    SceneObject& top = table.createChild("Top");
    // Raised by half its height, so the table stands on y = 0 and its top is at kTableHeight.
    top.transform().setLocalPosition({0, kTableHeight * 0.5f, 0});
    top.addComponent<engine::MeshRenderer>(
        engine::MeshDesc{engine::MeshShape::Cylinder, {1.0f, kTableHeight, 1.0f}, kTableRadius, 0.2f, 360.0f, 64},
        engine::Material{{0.20f, 0.22f, 0.27f, 1.0f}, {}, false, engine::Surface::Metal});

    SceneObject& list = table.createChild("Vehicles");
    for (std::size_t i = 0; i < catalog.vehicles.size(); ++i) {
        const VehicleEntry& entry = catalog.vehicles[i];
        // The same settings feed both the standing height and the model, which keeps the wheels
        // and the lift in agreement.
        const engine::VehicleSettings settings = engine::VehicleTunings::byName(entry.tuning);
        // Children follow catalogue order and the first alone starts active. Callers rely on this
        // index, so skip no entry here.
        SceneObject& vehicle = list.createChild(entry.name, i == 0);
        vehicle.transform().setLocalPosition({0, standingHeight(settings), 0});
        engine::buildVehicleModel(vehicle, entry.tuning, glm::vec4(entry.paint, 1.0f), settings);
        auto& plate = vehicle.addComponent<VehicleNamePlate>();
        plate.label = &nameLabel;
        plate.displayName = entry.name;
    }
    return list;
}
