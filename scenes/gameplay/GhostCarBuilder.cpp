#include "scenes/gameplay/GhostCarBuilder.h"

#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace {
const engine::Material kGhostBody{{0.55f, 0.8f, 1.0f, 0.35f}, {0.05f, 0.1f, 0.15f}};
const engine::Material kGhostWheel{{0.3f, 0.45f, 0.6f, 0.35f}};

void seeThrough(engine::SceneObject& part, engine::MeshDesc mesh, const engine::Material& look) {
    part.addComponent<engine::MeshRenderer>(std::move(mesh), look).castShadows = false;
}
}  // namespace

engine::SceneObject& GhostCarBuilder::build(engine::Scene& scene, const engine::VehicleSettings& settings) {
    engine::SceneObject& car = scene.createObject("GhostCar", false);
    for (std::size_t i = 0; i < settings.chassis.size(); ++i) {
        const engine::ChassisBox& box = settings.chassis[i];
        engine::SceneObject& shell = car.createChild("Shell" + std::to_string(i));
        shell.transform().setLocalPosition(box.center);
        seeThrough(shell, engine::MeshDesc{engine::MeshShape::Box, box.size}, kGhostBody);
    }
    for (std::size_t i = 0; i < settings.wheels.size(); ++i) {
        engine::SceneObject& wheel = car.createChild("Wheel" + std::to_string(i));
        wheel.transform().setLocalPosition(settings.wheels[i].position);
        wheel.transform().setLocalRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
        seeThrough(wheel,
                   engine::MeshDesc{engine::MeshShape::Cylinder, {1.0f, settings.wheelWidth, 1.0f}, settings.wheelRadius},
                   kGhostWheel);
    }
    return car;
}
