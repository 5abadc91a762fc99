/*
 * Turns the vehicle's trigger and collision callbacks into course progress, completion or failure.
 * SetMode finds the level's rings and bay, and SetCheckpointTag marks the next ring; passing it
 * destroys it and schedules the next marking. Once no ring is left the bay opens, and volume
 * entries and exits move the counter. A full counter starts a delayed completion through
 * LevelEndGate, which failures must also pass.
 */
#include "Scripts/ParkingDetectionScript.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "Scripts/EventManager.h"
#include "Scripts/LevelEndGate.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/StoredChoice.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiText.h"

namespace {
std::string counterText(float counter) { return engine::formatShortest(counter); }
}  // namespace

ParkingDetectionScript::ParkingDetectionScript() {
    // The invoke calls below find these methods by string, so the names must match exactly.
    bind("SetCheckpointTag", &ParkingDetectionScript::SetCheckpointTag);
    bind("GameCompleteDelay", &ParkingDetectionScript::GameCompleteDelay);
}

void ParkingDetectionScript::OnEnable() { EventManager::SetModeStateEvent.subscribe(this, &ParkingDetectionScript::SetMode); }

void ParkingDetectionScript::OnDisable() {
    EventManager::SetModeStateEvent.unsubscribe(this, &ParkingDetectionScript::SetMode);
}

void ParkingDetectionScript::SetMode(eModeState modeState) {
    localModeState = modeState;
    // No mode chosen (the scene reached straight from the console or a test) plays the day course.
    engine::SceneObject* mode = levelManager->child(StoredChoice::modeIndex(modeState, levelManager->childCount()));
    engine::SceneObject* level =
        mode->child(StoredChoice::levelIndex(engine().get<engine::PrefsStore>(), mode->childCount()));
    // This parent holds just the rings still to pass, so its child count is the course's progress.
    checkpoints = level->findChild("checkpoints");
    parking = level->findChild("Parking");
    SetCheckpointTag();
}

// Runs from SetMode and again after each passed ring. Passed rings are destroyed, so child 0 is
// the next one; a level with no rings opens its bay at once.
void ParkingDetectionScript::SetCheckpointTag() {
    engine::Log& log = engine().log();
    log.write("set check point tag");
    if (checkpoints->childCount() == 0) {
        isCheckPointsComplete = true;
        parking->setActive(true);
        return;
    }
    log.write("current check point tag");
    engine::SceneObject& ring = *checkpoints->child(0);
    // OnTriggerEnter looks for this tag to recognise the ring that is due.
    ring.setTag("currentcheckpoint");
    log.write("tag : " + ring.tag());
    for (std::size_t i = 0; i < ring.childCount(); ++i)
        if (auto* look = ring.child(i)->getComponent<engine::MeshRenderer>()) look->material = currentMaterial;
}

void ParkingDetectionScript::OnTriggerEnter(engine::SceneObject& other) {
    engine::Log& log = engine().log();
    // Bay volumes count only after the last ring, and not while the wrong-way warning is on.
    if (isCheckPointsComplete && !isWrongWayDirection) {
        if (other.compareTag("parking")) {
            counter += 1.0f;
            log.write("counter value : " + counterText(counter));
            // Sends the filled share: a counter of 4 gives 0.4.
            EventManager::ParkingBarProgressEvent.raise(counter / kParkedCount);
        } else if (other.compareTag("parkingenter")) {
            EventManager::ParkingBarActiveEvent.raise(true);
        }
        if (counter >= kParkedCount) {
            log.write("Vehicleparked");
            // Every further entry while parked would schedule another completion; one is pending at most.
            if (LevelEndGate::beginCompletion()) invoke("GameCompleteDelay", kCompletionDelaySeconds);
        }
    }
    if (other.compareTag("currentcheckpoint")) {
        // The vehicle's other colliders pass the same ring in the same step; it is passed once.
        if (other.destroyPending()) return;
        other.destroy();
        log.write("Check point name : " + checkpoints->child(0)->name());
        // The delay lets the destroyed ring leave the list first; otherwise child 0 could still be
        // the ring just passed.
        invoke("SetCheckpointTag", kNextRingDelaySeconds);
    } else if (other.compareTag("directions")) {
        // A negative dot product means the headings differ by more than 90 degrees: 120 degrees
        // gives -0.5 and warns, 60 gives 0.5 and does not.
        if (glm::dot(transform().forward(), other.transform().forward()) < 0.0f) {
            log.write("wrongWay Direction");
            isWrongWayDirection = true;
            EventManager::SetWrongWayParking.raise(true);
        }
    }
}

void ParkingDetectionScript::leaveParkingVolume() {
    // Read before cancelInvoke, which clears the pending call and with it the answer. The gate is
    // released only if a completion was really waiting.
    bool completionWasPending = isInvoking("GameCompleteDelay");
    cancelInvoke();
    if (completionWasPending) LevelEndGate::cancelCompletion();
}

void ParkingDetectionScript::OnTriggerExit(engine::SceneObject& other) {
    engine::Log& log = engine().log();
    if (isCheckPointsComplete && !isWrongWayDirection) {
        if (other.compareTag("parking")) {
            // Any exit from a parking volume calls off a pending completion, so the vehicle must
            // stay put for the whole delay.
            leaveParkingVolume();
            counter -= 1.0f;
            log.write("counter value : " + counterText(counter));
            // An exit sends the remaining share negated: going from 4 to 3 sends -0.3.
            EventManager::ParkingBarProgressEvent.raise(-(counter / kParkedCount));
        } else if (other.compareTag("parkingenter")) {
            EventManager::ParkingBarActiveEvent.raise(false);
            counter = 0.0f;
            // The bar follows the counter, or a vehicle coming back would see progress it no longer has.
            EventManager::ParkingBarProgressEvent.raise(0.0f);
        }
    }
    if (other.compareTag("directions")) {
        log.write("wrongWay Direction");
        isWrongWayDirection = false;
        EventManager::SetWrongWayParking.raise(false);
    }
}

void ParkingDetectionScript::fail(std::string why) {
    // The event is raised only if the gate accepts this failure.
    if (LevelEndGate::claimFailure(std::move(why))) EventManager::GameFailEvent.raise();
}

void ParkingDetectionScript::OnCollisionEnter(engine::SceneObject& other) {
    // In Challenge one touch of anything not tagged "road" fails; in Advanced only hurdles count;
    // other modes ignore collisions.
    eModeState mode = Menu_UI_Controllers::modeSelectionState;
    if (mode == eModeState::Challenge && !other.compareTag("road")) {
        fail("You touched something off the road.");
    } else if (mode == eModeState::Advanced && other.compareTag("hurdle")) {
        // A hurdle knocked along touches the car again and again; only the first touch is a hit.
        if (std::find(hurdlesHit_.begin(), hurdlesHit_.end(), &other) != hurdlesHit_.end()) return;
        hurdlesHit_.push_back(&other);
        ++hitCounts;
        if (hitCountText) hitCountText->setText(std::to_string(hitCounts));
        // Equality makes this call fail once, at the third different hurdle. Touching A, B, A, C
        // counts 1, 2, 2, 3 and fails at C.
        if (hitCounts == kHurdleHitsToFail) fail("You hit " + std::to_string(kHurdleHitsToFail) + " obstacles.");
    }
}

void ParkingDetectionScript::GameCompleteDelay() {
    LevelEndGate::finishCompletion(engine().get<engine::PrefsStore>());
}

void ParkingDetectionScript::inspect(engine::InspectFields& out) const {
    out.emplace_back("counter", counterText(counter));
    // Shows the rings left to pass, or 0 before SetMode has found the course.
    out.emplace_back("rings", std::to_string(checkpoints ? checkpoints->childCount() : 0));
    out.emplace_back("hits", std::to_string(hitCounts));
    out.emplace_back("wrongway", isWrongWayDirection ? "1" : "0");
}
