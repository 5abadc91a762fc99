#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

/// On each drivable vehicle: notices a vehicle that cannot carry on by itself — lying on its roof or its
/// side, or held on the throttle without getting anywhere — freezes the game and raises GameCrashedEvent,
/// whose dialog offers the continue from the last checkpoint. It watches again once the vehicle is reset.
class CrashDetector : public engine::Component {
public:
    /// Tilted this far from upright (the body's up against the world's) and nearly still counts as upset:
    /// 70 degrees, well past any banking a car rests on, short of lying on its side.
    static constexpr float kUpsetUpDot = 0.34f;
    static constexpr double kUpsetSeconds = 2.0;
    static constexpr double kStuckSeconds = 3.0;
    /// Getting this far from where the vehicle stood counts as progress.
    static constexpr float kProgressMetres = 1.0f;
    /// The pedal counts as held from here on.
    static constexpr float kHeldThrottle = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool armed() const { return armed_; }

private:
    void rearm();
    bool levelRunning() const;

    bool armed_ = true;
    bool anchored_ = false;
    glm::vec3 anchor_{0.0f};
    double stillFor_ = 0.0;
    double upsetFor_ = 0.0;
    double heldFor_ = 0.0;
};
