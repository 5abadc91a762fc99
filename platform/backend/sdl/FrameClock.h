#pragma once

#include <chrono>
#include <optional>

namespace engine {

/// Real time between frames for a frame loop that runs at whatever rate the display allows. A stall
/// (a debugger, a dragged window, a phone waking up) counts as at most `maxStepSeconds`, so the game
/// slows down for a moment instead of leaping ahead.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kDefaultMaxStepSeconds = 0.1;

    explicit FrameClock(double maxStepSeconds = kDefaultMaxStepSeconds) : maxStep_(maxStepSeconds) {}

    /// Seconds since the previous tick, clamped to 0..maxStep; the first tick reads 0.
    double tick(Clock::time_point now = Clock::now());

private:
    double maxStep_;
    std::optional<Clock::time_point> last_;
};

}  // namespace engine
