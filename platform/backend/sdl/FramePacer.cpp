/*
 * Keeps a running deadline that due() advances and wait() sleeps until.
 */
#include "platform/backend/sdl/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double refreshHz)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshHz > 0.0 ? refreshHz : kUnknownRefreshHz)))) {}

FramePacer::Clock::time_point FramePacer::due(Clock::time_point now) {
    // At 60 Hz, a call 10 ms past the last deadline waits about 6.7 ms more; one 20 ms past it
    // gets `now` back.
    if (!next_ || now - *next_ > period_)
        next_ = now;
    else
        *next_ += period_;
    return *next_;
}

void FramePacer::wait() {
    std::this_thread::sleep_until(due(Clock::now()));
}

}  // namespace engine
