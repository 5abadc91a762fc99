#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// On each drivable vehicle: reacts to the stunt route's volumes by their tag — scored checkpoints
/// ("check1/2/3": 100, 200, 500 points, the new place to continue from), slow motion, the final
/// checkpoint (completion 2 s later) and "over" (failure) — and hides the driver in the driver view.
class CheckPointsScript : public engine::Component {
public:
    CheckPointsScript();

    engine::ObjectRef particles;
    /// Scene setting: this vehicle's driver model.
    engine::ObjectRef character;

    static constexpr double kSlowMotionScale = 0.4;
    static constexpr double kCompletionDelaySeconds = 2.0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::SceneObject& other) override;

    void CheckCameraLocation(bool isActive);
    void LevelComplete();

    /// Points of a scored checkpoint's tag; 0 for any other tag.
    static int pointsOf(const std::string& tag);

private:
    engine::Routine findParticles();
};
