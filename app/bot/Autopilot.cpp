#include "app/bot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {
constexpr float kFullLockDegrees = 20.0f;  // heading error that asks for full lock
constexpr float kReachMetres = 1.5f;
constexpr float kStopMetres = 0.2f;  // a stop is made on the spot: a bay leaves well under a metre to spare
float toMetresPerSecond(float kmh) { return kmh / 3.6f; }
}  // namespace

Autopilot::Autopilot(glm::vec2 start, std::vector<Waypoint> route) : route_(std::move(route)), legStart_(start) {}

bool Autopilot::passed(const State& state) const {
    const Waypoint& w = route_[next_];
    glm::vec2 leg = w.at - legStart_;
    glm::vec2 left = w.at - state.position;
    if (glm::length(left) < (w.kmh < 0.5f ? kStopMetres : kReachMetres)) return true;
    // Beyond the line square to the leg through the waypoint: passed, even if wide of it.
    return glm::length(leg) > 0.01f && glm::dot(left, leg) < 0.0f;
}

float Autopilot::wantedKmh(const State& state) const {
    const Waypoint& w = route_[next_];
    float before = next_ == 0 ? w.kmh : route_[next_ - 1].kmh;
    float cruise = std::max(before, w.kmh);
    float distance = glm::length(w.at - state.position);
    // The fastest speed from which planned braking still passes the waypoint at its own speed.
    float arrival = toMetresPerSecond(w.kmh);
    float canBrakeFrom = std::sqrt(arrival * arrival + 2.0f * kPlannedBraking * distance) * 3.6f;
    return std::min(cruise, canBrakeFrom);
}

Autopilot::Inputs Autopilot::drive(const State& state) {
    while (!finished() && passed(state)) {
        legStart_ = route_[next_].at;
        ++next_;
    }
    Inputs in;
    if (finished()) {
        // Past the last waypoint: stand on the brake (a last waypoint of 0 km/h is where it stops).
        in.brake = 1.0f;
        return in;
    }
    const Waypoint& w = route_[next_];
    if (w.steer) {
        glm::vec2 to = w.at - state.position;
        if (glm::length(to) > 0.01f) {
            to = glm::normalize(to);
            float cross = state.forward.x * to.y - state.forward.y * to.x;
            float error = glm::degrees(std::atan2(cross, glm::dot(state.forward, to)));
            in.steer = std::clamp(error / kFullLockDegrees, -1.0f, 1.0f);
        }
    }
    float wanted = wantedKmh(state);
    float gap = wanted - state.speedKmh;
    if (wanted < 0.5f && state.speedKmh < 3.0f) {
        in.brake = 1.0f;
    } else if (gap > 0.0f) {
        in.throttle = std::clamp(0.25f + gap / 8.0f, 0.0f, 1.0f);
    } else if (gap < -3.0f) {
        in.brake = std::clamp(-gap / 12.0f, 0.1f, 1.0f);
    } else {
        in.throttle = std::clamp(0.25f + gap / 8.0f, 0.0f, 1.0f);
    }
    return in;
}
