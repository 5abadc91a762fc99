/*
 * Update runs three clocks: time without progress, time tilted over and time with the throttle
 * held. A clock returns to zero when a checked step breaks its condition, and a crash needs the
 * first clock together with one of the others. Reporting a crash disarms the detector until
 * ResetVehicleEvent calls rearm.
 */
#include "Scripts/CrashDetector.h"

#include <glm/geometric.hpp>

#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/LevelEndGate.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

void CrashDetector::OnEnable() { EventManager::ResetVehicleEvent.subscribe(this, &CrashDetector::rearm); }

void CrashDetector::OnDisable() { EventManager::ResetVehicleEvent.unsubscribe(this, &CrashDetector::rearm); }

void CrashDetector::rearm() {
    armed_ = true;
    anchored_ = false;
    stillFor_ = upsetFor_ = heldFor_ = 0.0;
}

bool CrashDetector::levelRunning() const {
    return !Constants::levelOver && !LevelEndGate::completionPending();
}

void CrashDetector::Update() {
    double dt = engine().time().deltaTime();
    // Frozen time gives a dt of 0, so a pause neither adds to the clocks nor clears them.
    if (!armed_ || dt <= 0.0 || !levelRunning()) return;
    // A reset holds the body still for a moment: that is no crash.
    if (const auto* body = object().getComponent<engine::RigidBody>(); body && body->isKinematic()) {
        // The next free step then takes a new anchor and zeroes stillFor_, which both verdicts
        // need.
        anchored_ = false;
        return;
    }
    glm::vec3 at = transform().position();
    // Creeping 0.9 m from the anchor keeps the clock running; past 1 m the anchor moves and the
    // wait starts over.
    if (!anchored_ || glm::distance(at, anchor_) > kProgressMetres) {
        anchor_ = at;
        anchored_ = true;
        stillFor_ = 0.0;
    } else {
        stillFor_ += dt;
    }
    upsetFor_ = glm::dot(transform().up(), glm::vec3(0, 1, 0)) < kUpsetUpDot ? upsetFor_ + dt : 0.0;
    const auto* vehicle = object().getComponent<engine::VehicleController>();
    // With the engine off the pedal does nothing, so standing still then is the driver's choice.
    bool held = vehicle && vehicle->engineRunning() && vehicle->throttleInput >= kHeldThrottle;
    heldFor_ = held ? heldFor_ + dt : 0.0;

    bool upset = upsetFor_ >= kUpsetSeconds && stillFor_ >= kUpsetSeconds;
    // With the throttle held for 3 s but the last progress 1 s ago, heldFor_ is 3 and stillFor_ is
    // 1: not stuck yet.
    bool stuck = heldFor_ >= kStuckSeconds && stillFor_ >= kStuckSeconds;
    if (!upset && !stuck) return;
    armed_ = false;
    engine().log().write(upset ? "vehicle upset" : "vehicle stuck");
    // The dialog's buttons set time running again.
    engine().time().setTimeScale(0.0);
    EventManager::GameCrashedEvent.raise(true);
}
