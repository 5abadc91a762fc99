/*
 * Sorts each trigger entry by the other object's tag and turns it into score, a time scale or a
 * level end. Checkpoints and slow motion act at once and are spent by deactivating their volume,
 * while the two endings first ask LevelEndGate whether they count. A completion runs in two steps,
 * begun at the trigger and finished by the delayed LevelComplete.
 */
#include "Scripts/CheckPointsScript.h"

#include "Scripts/CameraControler.h"
#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/LevelEndGate.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

// The name must match the one OnTriggerEnter passes to invoke.
CheckPointsScript::CheckPointsScript() { bind("LevelComplete", &CheckPointsScript::LevelComplete); }

void CheckPointsScript::OnEnable() {
    CameraControler::FpsCameraEvent.subscribe(this, &CheckPointsScript::CheckCameraLocation);
}

void CheckPointsScript::OnDisable() {
    CameraControler::FpsCameraEvent.unsubscribe(this, &CheckPointsScript::CheckCameraLocation);
}

void CheckPointsScript::Start() { startRoutine(findParticles()); }

engine::Routine CheckPointsScript::findParticles() {
    co_await engine::WaitSeconds{0.5};
    // Stays empty when no object has the tag, so the finish tests particles before using it.
    if (engine::SceneObject* holder = engine().scenes().findWithTag("particles")) particles = holder->child(0);
}

void CheckPointsScript::CheckCameraLocation(bool isActive) { character->setActive(!isActive); }

int CheckPointsScript::pointsOf(const std::string& tag) {
    if (tag == "check1") return 100;
    if (tag == "check2") return 200;
    if (tag == "check3") return 500;
    return 0;
}

void CheckPointsScript::OnTriggerEnter(engine::SceneObject& other) {
    const std::string& tag = other.tag();
    // Zero doubles as "not a scored checkpoint" and falls through to the other tags.
    if (int points = pointsOf(tag)) {
        // Each of the vehicle's colliders reports its own entry, all in the same step; only the first
        // finds the volume still active.
        if (!other.activeInHierarchy()) return;
        other.setActive(false);
        Constants::lastCheckpoint = &other;
        EventManager::SetScoreTextEvent.raise(points);
        EventManager::CheckPointPickEvent.raise();
    } else if (tag == "slowmotion") {
        if (!other.activeInHierarchy()) return;
        other.setActive(false);
        engine().time().setTimeScale(kSlowMotionScale);
    } else if (tag == "finalcheck") {
        if (!LevelEndGate::beginCompletion()) return;
        // A slow-motion volume may have left the scale at 0.4, and nothing else in this class sets
        // it back.
        engine().time().setTimeScale(1.0);
        if (particles) particles->setActive(true);
        invoke("LevelComplete", kCompletionDelaySeconds);
    } else if (tag == "over") {
        if (LevelEndGate::claimFailure("You went off the course.")) EventManager::GameFailEvent.raise();
    }
}

void CheckPointsScript::LevelComplete() { LevelEndGate::finishCompletion(engine().get<engine::PrefsStore>()); }
