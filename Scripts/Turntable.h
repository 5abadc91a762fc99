#pragma once

#include "platform/core/Component.h"

/// Turns its object about the vertical axis at a steady rate in real time, so a car on show keeps
/// turning while the game is frozen too.
class Turntable : public engine::Component {
public:
    float degreesPerSecond = 18.0f;

    void Update() override;
};
