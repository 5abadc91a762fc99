#pragma once

#include <string>
#include <vector>

#include "Scripts/eModeState.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

namespace engine {
class UiText;
}

/// On each drivable vehicle: leads it through the parking course of the level and mode — the rings in
/// order, then the bay, counting how much of the vehicle is inside (one per collider and "parking" volume
/// overlapping; 10 or more is parked), the wrong-way warning and the hurdle hits by mode.
class ParkingDetectionScript : public engine::Component {
public:
    static constexpr float kParkedCount = 10.0f;
    static constexpr double kCompletionDelaySeconds = 2.0;
    static constexpr double kNextRingDelaySeconds = 0.3;
    static constexpr int kHurdleHitsToFail = 3;

    ParkingDetectionScript();

    float counter = 0.0f;
    bool isCheckPointsComplete = false;
    engine::ObjectRef checkpoints;
    engine::ObjectRef parking;
    /// Scene setting: the mode-and-level hierarchy (child mode − 1, then child "levelno" − 1).
    engine::ObjectRef levelManager;
    /// Scene setting: the look of the ring to drive through next.
    engine::Material currentMaterial;
    eModeState localModeState = static_cast<eModeState>(0);
    int hitCounts = 0;
    /// Scene setting (the HUD's hit read-out); left alone while the scene has none.
    engine::Handle<engine::UiText> hitCountText;
    bool isWrongWayDirection = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::SceneObject& other) override;
    void OnTriggerExit(engine::SceneObject& other) override;
    void OnCollisionEnter(engine::SceneObject& other) override;

    void SetMode(eModeState modeState);
    void SetCheckpointTag();
    void GameCompleteDelay();

    void inspect(engine::InspectFields& out) const override;

private:
    void leaveParkingVolume();
    void fail(std::string why);

    /// Compared by address only, never followed: the course's hurdles live as long as the scene.
    std::vector<const engine::SceneObject*> hurdlesHit_;
};
