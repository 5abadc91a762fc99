#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "scenes/content/LevelData.h"

/// The bot's driving: follows a level's waypoints in order with the pedals and the wheel a player has.
/// It steers towards the waypoint ahead, holds each leg's speed, and brakes in time to pass each waypoint
/// no faster than its speed; it stops at a last waypoint of 0 km/h and holds the brake there.
class Autopilot {
public:
    struct Inputs {
        float throttle = 0.0f;  ///< 0..1
        float steer = 0.0f;     ///< -1 left .. 1 right
        float brake = 0.0f;     ///< 0..1
    };
    /// What the vehicle is doing, on the ground plane (x, z).
    struct State {
        glm::vec2 position{0.0f};
        glm::vec2 forward{0.0f, -1.0f};  ///< unit
        float speedKmh = 0.0f;           ///< signed along the forward direction
    };

    /// Deceleration the bot plans with, m/s²: well inside what every vehicle's brakes give.
    static constexpr float kPlannedBraking = 3.5f;

    Autopilot(glm::vec2 start, std::vector<Waypoint> route);

    Inputs drive(const State& state);
    /// The waypoint headed for; the route's size once every one is passed.
    std::size_t next() const { return next_; }
    bool finished() const { return next_ >= route_.size(); }

private:
    bool passed(const State& state) const;
    float wantedKmh(const State& state) const;

    std::vector<Waypoint> route_;
    glm::vec2 legStart_;
    std::size_t next_ = 0;
};
