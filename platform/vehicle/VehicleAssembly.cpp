#include "platform/vehicle/VehicleAssembly.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

namespace {
// Thinner than any chassis box, so a fast landing cannot step through the ground between two steps.
constexpr float kSweptSphereRadius = 0.15f;
}  // namespace

VehicleController& assembleVehicle(SceneObject& vehicle, const VehicleSettings& settings) {
    auto& body = vehicle.addComponent<RigidBody>(settings.massKg);
    body.setCenterOfMass(settings.centerOfMass);
    body.setContinuousCollision(kSweptSphereRadius);
    body.setSleepAllowed(false);
    body.setDamping(0.0f, 0.05f);
    for (const ChassisBox& part : settings.chassis) vehicle.addComponent<BoxCollider>(part.size, part.center);
    return vehicle.addComponent<VehicleController>(settings);
}

}  // namespace engine
