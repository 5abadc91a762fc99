/*
 * Passes the wanted throttle, steer and brake to the scene's driving controls as an override, and
 * zeros when letting go. Without such controls both calls do nothing.
 */
#include "app/bot/OverrideHands.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/DrivingControls.h"

engine::DrivingControls* OverrideHands::controls(engine::Engine& engine) {
    if (engine::DrivingControls* driving = controls_.get()) return driving;
    engine::Scene* scene = engine.scenes().current();
    engine::SceneObject* root = scene ? scene->findRoot("DrivingControls") : nullptr;
    // A search that finds nothing leaves the handle empty, so the next call searches again.
    controls_ = root ? root->getComponent<engine::DrivingControls>() : nullptr;
    return controls_.get();
}

void OverrideHands::drive(engine::Engine& engine, const Autopilot::Inputs& wanted) {
    if (engine::DrivingControls* driving = controls(engine)) driving->setOverride(wanted.throttle, wanted.steer, wanted.brake);
}

void OverrideHands::letGo(engine::Engine& engine) {
    if (engine::DrivingControls* driving = controls(engine)) driving->setOverride(0, 0, 0);
}
