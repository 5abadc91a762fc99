#include <gtest/gtest.h>

#include "platform/backend/sdl/FrameClock.h"

namespace {

using engine::FrameClock;
using namespace std::chrono_literals;

TEST(FrameClock, ReportsRealTimeAndCapsStalls) {
    FrameClock clock(0.1);
    FrameClock::Clock::time_point t0{};
    EXPECT_EQ(clock.tick(t0 + 1s), 0.0) << "the first frame has no previous one";
    EXPECT_NEAR(clock.tick(t0 + 1s + 16ms), 0.016, 1e-9);
    EXPECT_EQ(clock.tick(t0 + 6s), 0.1) << "a five second stall counts as one capped step";
    EXPECT_NEAR(clock.tick(t0 + 6s + 33ms), 0.033, 1e-9) << "the stall does not carry over";
}

}  // namespace
