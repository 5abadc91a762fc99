/*
 * Builds the visible parts of a vehicle as child objects. Each chassis box becomes a box mesh
 * under one shared "Body" child, while each wheel becomes a cylinder directly under the vehicle.
 * The wheel objects are also passed to the controller, in the order of the settings.
 */
#include "scenes/VehicleBody.h"

#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace {
const engine::Material kRubber{{0.08f, 0.08f, 0.09f, 1.0f}};
const engine::Material kGlass{{0.25f, 0.35f, 0.45f, 1.0f}};
// An index into settings.chassis, so reordering the boxes moves the glass to another one; with
// fewer than three boxes, nothing is glass.
constexpr std::size_t kCabinBox = 2;
}  // namespace

void dressVehicle(engine::SceneObject& vehicle, engine::VehicleController& controller,
                  const engine::VehicleSettings& settings, const engine::Material& paint) {
    engine::SceneObject& body = vehicle.createChild("Body");
    for (std::size_t i = 0; i < settings.chassis.size(); ++i) {
        const engine::ChassisBox& part = settings.chassis[i];
        engine::SceneObject& shell = body.createChild("Shell" + std::to_string(i));
        shell.transform().setLocalPosition(part.center);
        shell.addComponent<engine::MeshRenderer>(engine::MeshDesc{engine::MeshShape::Box, part.size},
                                                 i == kCabinBox ? kGlass : paint);
    }
    for (std::size_t i = 0; i < settings.wheels.size(); ++i) {
        engine::SceneObject& wheel = vehicle.createChild("Wheel" + std::to_string(i));
        wheel.transform().setLocalPosition(settings.wheels[i].position);
        // The mesh takes the wheel's width as its Y size, so a quarter turn about Z brings that
        // axis onto X.
        wheel.transform().setLocalRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
        wheel.addComponent<engine::MeshRenderer>(
            engine::MeshDesc{engine::MeshShape::Cylinder, {1.0f, settings.wheelWidth, 1.0f}, settings.wheelRadius},
            kRubber);
        // Added without clearing the list, so entry i belongs to settings.wheels[i] only if the
        // list was empty before the call.
        controller.wheelVisuals.emplace_back(wheel);
    }
}
