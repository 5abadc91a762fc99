#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/replay/RecordedRun.h"

/// Records the vehicle's pose ten times a second of game time while the level runs, keeps the run as
/// the level's best when it completes faster than the one kept, and moves the ghost car along the best
/// run kept before this attempt. The track's room is reserved at start: recording and playing allocate
/// nothing per frame.
class GhostRun : public engine::Component {
public:
    /// Stored key: 0 hides the ghost car; absent or anything else shows it. Runs are kept either way.
    static constexpr const char* kShowKey = "GhostCar";
    static constexpr float kSamplesPerSecond = 10.0f;
    /// Room for the longest run kept: ten minutes, far beyond any level's limit.
    static constexpr std::size_t kMaxSamples = 6000;

    // Scene settings.
    int levelNumber = 1;
    bool night = false;
    /// The translucent car, inactive until there is a run to follow.
    engine::ObjectRef ghostCar;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void inspect(engine::InspectFields& out) const override;

    /// The best run kept before this attempt, if any.
    const std::optional<engine::RecordedRun>& best() const { return best_; }
    /// Game seconds of this attempt so far, the time the ghost car shows.
    double elapsed() const;
    /// This attempt's poses so far.
    const engine::PoseTrack& recording() const { return recording_.poses; }

private:
    void vehicleChosen(engine::ObjectRef vehicle);
    void completed();
    void stopped() { recordingOn_ = false; }

    engine::ObjectRef vehicle_;
    engine::RecordedRun recording_;
    std::optional<engine::RecordedRun> best_;
    long steps_ = 0;
    bool recordingOn_ = true;
};
