/*
 * Turns successive steady-clock readings into frame steps; a stall's excess over the limit is
 * dropped, not carried over.
 */
#include "platform/backend/sdl/FrameClock.h"

#include <algorithm>

namespace engine {

double FrameClock::tick(Clock::time_point now) {
    double seconds = last_ ? std::chrono::duration<double>(now - *last_).count() : 0.0;
    last_ = now;
    return std::clamp(seconds, 0.0, maxStep_);
}

}  // namespace engine
