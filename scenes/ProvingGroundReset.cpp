/*
 * Puts the vehicle back at its start when asked or after a fall; the bound operation and the
 * per-frame check both end in the same reset.
 */
#include "scenes/ProvingGroundReset.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

ProvingGroundReset::ProvingGroundReset() {
    bind("reset", &ProvingGroundReset::reset);
}

void ProvingGroundReset::reset() {
    engine::SceneObject* car = vehicle.get();
    if (!car) return;
    if (auto* body = car->getComponent<engine::RigidBody>())
        body->teleport(start, engine::yawRotation(startYawDegrees));
    if (auto* controller = car->getComponent<engine::VehicleController>())
        controller->throttleInput = controller->brakeInput = controller->handbrakeInput =
            controller->steerInput = 0.0f;
    // Setting the same target again is what brings the camera back behind the moved vehicle.
    if (engine::SceneObject* pivot = camera.get())
        if (auto* follow = pivot->getComponent<engine::VehicleCamera>()) follow->setTarget(vehicle);
}

void ProvingGroundReset::Update() {
    const engine::Input* input = engine().find<engine::Input>();
    bool asked = input && (input->backPressed() || input->keyPressed(engine::Key::R));
    engine::SceneObject* car = vehicle.get();
    // Measured from the start's height: with a start at 0 and a depth of 30, it triggers below
    // -30.
    bool fallen = car && car->transform().position().y < start.y - fallDepth;
    if (asked || fallen) reset();
}
