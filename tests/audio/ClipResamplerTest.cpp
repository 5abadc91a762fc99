/*
 * Pins down how a reader steps through 16-bit samples at a changing rate: its position moves on by
 * the rate for each output frame, and a position between two frames gives a linear blend of them.
 * The reader keeps its place from one render call to the next, so several tests render in pieces.
 * Past the end, a one-shot gives zeros and a loop wraps round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/ClipResampler.h"

using engine::ClipResampler;

namespace {

// Prefilled with -1, so a sample the reader fails to write cannot pass for silence.
std::vector<std::int16_t> render(ClipResampler& reader, std::size_t frames, int channels, double rate) {
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels), -1);
    reader.render(out.data(), frames, rate);
    return out;
}

const std::vector<std::int16_t> kRamp{0, 100, 200, 300};

TEST(ClipResampler, AtRateOneItReproducesTheClipThenFallsSilent) {
    ClipResampler reader(kRamp.data(), kRamp.size(), 1, false);
    EXPECT_EQ(render(reader, 3, 1, 1.0), (std::vector<std::int16_t>{0, 100, 200}));
    EXPECT_FALSE(reader.finished());
    EXPECT_EQ(render(reader, 3, 1, 1.0), (std::vector<std::int16_t>{300, 0, 0}));
    EXPECT_TRUE(reader.finished());
}

TEST(ClipResampler, ALoopWrapsRoundAcrossCalls) {
    ClipResampler reader(kRamp.data(), kRamp.size(), 1, true);
    EXPECT_EQ(render(reader, 6, 1, 1.0), (std::vector<std::int16_t>{0, 100, 200, 300, 0, 100}));
    // Six frames into a clip of four leaves the position at 2; steps of two then read frames 2, 0
    // and 2.
    EXPECT_EQ(render(reader, 3, 1, 2.0), (std::vector<std::int16_t>{200, 0, 200}));
    EXPECT_FALSE(reader.finished());
}

TEST(ClipResampler, RatesBetweenFramesInterpolate) {
    struct Case {
        double rate;
        bool loop;
        std::vector<std::int16_t> expected;
    };
    // At rate 1.5 the looped positions are 0, 1.5, 3, 0.5 and 2, which give 0, 150, 300, 50 and
    // 200.
    const Case cases[] = {
        {2.0, false, {0, 200, 0, 0}},
        {0.5, false, {0, 50, 100, 150, 200, 250, 300, 150}},  // the last frame fades to the silence after it
        {0.5, true, {0, 50, 100, 150, 200, 250, 300, 150, 0}},  // ... or to the loop's first frame
        {1.5, true, {0, 150, 300, 50, 200}},
    };
    for (const Case& c : cases) {
        ClipResampler reader(kRamp.data(), kRamp.size(), 1, c.loop);
        EXPECT_EQ(render(reader, c.expected.size(), 1, c.rate), c.expected) << "rate " << c.rate;
    }
}

TEST(ClipResampler, StereoChannelsStayApart) {
    const std::vector<std::int16_t> stereo{10, -10, 20, -20, 30, -30};
    // The length is in frames, not samples: six samples make three stereo frames.
    ClipResampler reader(stereo.data(), 3, 2, false);
    EXPECT_EQ(render(reader, 3, 2, 0.5), (std::vector<std::int16_t>{10, -10, 15, -15, 20, -20}));
}

TEST(ClipResampler, ARateThatIsNoSpeedHoldsItsPlace) {
    // NaN compares false with everything, so a check for rate <= 0 alone would let it through.
    for (double rate : {0.0, -1.0, std::nan("")}) {
        ClipResampler reader(kRamp.data(), kRamp.size(), 1, false);
        // Moves on to frame 1 first, so that holding the place (100) differs from starting over
        // (0).
        render(reader, 1, 1, 1.0);
        EXPECT_EQ(render(reader, 2, 1, rate), (std::vector<std::int16_t>{100, 100})) << rate;
        EXPECT_DOUBLE_EQ(reader.position(), 1.0);
    }
}

}  // namespace
