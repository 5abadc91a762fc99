/*
 * Counts fixed steps once a vehicle is chosen, and that one count times both the samples being
 * recorded and the ghost car's place on the loaded run. The level's events only stop the
 * recording: a fail or a time-up drops the attempt, a completion may write it to disk. The file is
 * read once, at start, so a run saved here is not followed until the component starts again.
 */
#include "Scripts/GhostRun.h"

#include "Scripts/EventManager.h"
#include "Scripts/GhostFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"

namespace {
/// Fixed steps between two samples: 120 steps a second, 10 samples.
constexpr long kStepsPerSample = 12;
}  // namespace

void GhostRun::OnEnable() {
    EventManager::SwitchVehicleControlsEvent.subscribe(this, &GhostRun::vehicleChosen);
    EventManager::GameCompleteEvent.subscribe(this, &GhostRun::completed);
    EventManager::GameFailEvent.subscribe(this, &GhostRun::stopped);
    EventManager::GameTimeUpEvent.subscribe(this, &GhostRun::stopped);
}

void GhostRun::OnDisable() {
    EventManager::SwitchVehicleControlsEvent.unsubscribe(this, &GhostRun::vehicleChosen);
    EventManager::GameCompleteEvent.unsubscribe(this, &GhostRun::completed);
    EventManager::GameFailEvent.unsubscribe(this, &GhostRun::stopped);
    EventManager::GameTimeUpEvent.unsubscribe(this, &GhostRun::stopped);
}

void GhostRun::Start() {
    recording_.poses = engine::PoseTrack(kSamplesPerSecond);
    recording_.poses.reserve(kMaxSamples);
    const GhostFolder* folder = engine().services().find<GhostFolder>();
    if (!folder) return;
    std::string why;
    best_ = engine::RecordedRun::load(folder->fileFor(levelNumber, night), why);
    // A run that cannot be loaded is only logged: the level goes on without a ghost car and this
    // attempt has nothing to beat.
    if (!best_) engine().log().write(why);
    const auto* prefs = engine().services().find<engine::PrefsStore>();
    bool shown = !prefs || prefs->getInt(kShowKey, 1) != 0;
    if (best_ && shown && ghostCar) ghostCar->setActive(true);
}

void GhostRun::vehicleChosen(engine::ObjectRef vehicle) { vehicle_ = vehicle; }

double GhostRun::elapsed() const { return static_cast<double>(steps_) * engine::Time::kFixedStep; }

void GhostRun::FixedUpdate() {
    if (!recordingOn_ || !vehicle_) return;
    // Steps 0, 12, 24 and so on are sampled before the count goes up, so the first pose stands at
    // time 0 and sample n at n / 10 seconds.
    if (steps_ % kStepsPerSample == 0) {
        engine::Transform& t = vehicle_->transform();
        // A refused pose ends the recording for good: the count freezes, the ghost car stops where
        // it is, and completed() keeps nothing.
        if (!recording_.poses.record({t.position(), t.rotation()})) recordingOn_ = false;
    }
    ++steps_;
}

void GhostRun::LateUpdate() {
    if (!best_ || !ghostCar || !ghostCar->activeInHierarchy()) return;
    engine::Pose pose = best_->poses.at(elapsed());
    ghostCar->transform().setPosition(pose.position);
    ghostCar->transform().setRotation(pose.rotation);
}

void GhostRun::completed() {
    // Nothing turns recording on again, so an attempt that failed or timed out and was then
    // continued is not kept.
    if (!recordingOn_) return;
    recordingOn_ = false;
    recording_.seconds = elapsed();
    const GhostFolder* folder = engine().services().find<GhostFolder>();
    // A tie keeps the older run: 41.5 s against a kept 41.5 s writes nothing.
    if (!folder || recording_.poses.empty() || (best_ && best_->seconds <= recording_.seconds)) return;
    std::string error = recording_.save(folder->fileFor(levelNumber, night));
    if (!error.empty()) engine().log().warn(error);
}

void GhostRun::inspect(engine::InspectFields& out) const {
    out.emplace_back("samples", std::to_string(recording_.poses.size()));
    out.emplace_back("best", best_ ? std::to_string(best_->seconds) : "none");
}
