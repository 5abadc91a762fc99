#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "app/bot/BotHands.h"
#include "app/bot/TouchFinger.h"

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

/// Drives as a player's fingers do: holds the HUD's pedals and steering buttons, turns the on-screen
/// wheel with a finger, or leans the device, whichever steering method the settings hold. Every touch
/// goes in as a finger event the window would give, so whatever the controls make of it reaches the car.
///
/// The pedals and buttons are on or off; they are pulsed so that over a few frames they give what the
/// autopilot asks for (half throttle: held every other frame).
class TouchHands : public BotHands {
public:
    void drive(engine::Engine& engine, const Autopilot::Inputs& wanted) override;
    void letGo(engine::Engine& engine) override;

    /// The HUD's driving controls, under the gameplay scene's canvas.
    static constexpr const char* kControls = "HUD/OnScreenControls/";
    /// How far round from the top the finger turns the wheel at most, degrees: past the bottom the
    /// wheel's reading of a finger is ambiguous.
    static constexpr float kWheelReachDegrees = 170.0f;
    /// How far the finger moves round the wheel in one frame at most, degrees, as a quick thumb does.
    static constexpr float kWheelStepDegrees = 20.0f;

private:
    /// Turns an on-or-off control into a share of the time: true in the frames that keep the running
    /// share at `wanted`.
    struct Pulse {
        float owed = 0.0f;
        bool next(float wanted);
    };

    void hold(engine::Engine& engine, TouchFinger& finger, const char* control, bool down);
    void steerByButtons(engine::Engine& engine, float steer);
    void steerByWheel(engine::Engine& engine, float steer);
    void steerByTilt(engine::Input& input, float steer, float sensitivity);

    // Apart from the console's fingers (1 to 9), so a script can touch the screen while the bot drives.
    TouchFinger gas_{11}, brake_{12}, left_{13}, right_{14}, wheel_{15};
    Pulse gasPulse_, brakePulse_, steerPulse_;
    /// Where the wheel finger is round the wheel, degrees clockwise from the top.
    float wheelBearing_ = 0.0f;
};
