#pragma once

#include <chrono>
#include <optional>

namespace engine {

/// Holds a frame loop to the display's rate by sleeping, for when vsync is off or refused: without it
/// the loop spins as fast as it can and burns whole cores drawing frames nobody sees. Deadlines follow
/// one another a period apart, so short sleeps do not add up to a slower rate; a frame that overran by
/// more than a period starts the count afresh instead of racing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kUnknownRefreshHz = 60.0;

    /// `refreshHz` not above 0 (the display did not say) paces at kUnknownRefreshHz.
    explicit FramePacer(double refreshHz);

    /// When the frame after one that ends at `now` may start.
    Clock::time_point due(Clock::time_point now);
    /// Sleeps until then.
    void wait();
    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    std::optional<Clock::time_point> next_;
};

}  // namespace engine
