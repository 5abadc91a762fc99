/*
 * Checks frame timing with invented time points, so nothing sleeps and the results are exact. The
 * clock turns successive times into capped steps; the pacer turns them into the moment the next
 * frame is due.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/FrameClock.h"
#include "platform/backend/sdl/FramePacer.h"

namespace {

using engine::FrameClock;
using namespace std::chrono_literals;

TEST(FrameClock, ReportsRealTimeAndCapsStalls) {
    FrameClock clock(0.1);
    FrameClock::Clock::time_point t0{};
    EXPECT_EQ(clock.tick(t0 + 1s), 0.0) << "the first frame has no previous one";
    EXPECT_NEAR(clock.tick(t0 + 1s + 16ms), 0.016, 1e-9);
    // The real gap is 4.984 s, cut to the limit of 0.1 given to the constructor.
    EXPECT_EQ(clock.tick(t0 + 6s), 0.1) << "a five second stall counts as one capped step";
    EXPECT_NEAR(clock.tick(t0 + 6s + 33ms), 0.033, 1e-9) << "the stall does not carry over";
}

TEST(FramePacer, DeadlinesFollowAPeriodApartAndAnOverrunStartsAfresh) {
    using engine::FramePacer;
    FramePacer::Clock::time_point t0{};
    FramePacer pacer(50.0);
    EXPECT_EQ(pacer.period(), 20ms);
    EXPECT_EQ(pacer.due(t0), t0) << "the first frame goes at once";
    EXPECT_EQ(pacer.due(t0 + 5ms), t0 + 20ms) << "a quick frame waits for the period";
    // Deadlines count from the previous deadline, not from the wake-up: 20 + 20 gives 40, where 27
    // + 20 would let the delay build up.
    EXPECT_EQ(pacer.due(t0 + 27ms), t0 + 40ms) << "a late wake-up is not carried into the next frame";
    EXPECT_EQ(pacer.due(t0 + 41ms), t0 + 60ms);
    // The next deadline would have been 80 ms, long past, so 200 ms becomes the new base and 220
    // follows.
    EXPECT_EQ(pacer.due(t0 + 200ms), t0 + 200ms) << "after a long frame it does not race to catch up";
    EXPECT_EQ(pacer.due(t0 + 201ms), t0 + 220ms);

    // A display that does not say its rate is paced at 60 Hz; nothing is ever left unpaced.
    for (double unknown : {0.0, -1.0}) EXPECT_EQ(FramePacer(unknown).period(), FramePacer(60.0).period());
}

}  // namespace
