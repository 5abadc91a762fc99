/*
 * Steps a fractional position through the samples, rate source frames per output frame, and blends
 * neighbouring frames linearly. The position and finished flag carry over between render calls, so
 * consecutive buffers join up.
 */
#include "platform/audio/ClipResampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

// An empty clip starts finished, so render never takes a remainder by zero.
ClipResampler::ClipResampler(const std::int16_t* frames, std::size_t frameCount, int channels, bool loop)
    : frames_(frames),
      frameCount_(frameCount),
      channels_(channels),
      loop_(loop),
      finished_(frameCount == 0) {}

std::int16_t ClipResampler::sampleAt(std::size_t frame, int channel) const {
    if (frame >= frameCount_) {
        if (!loop_) return 0;
        // With four frames, frame 4 reads frame 0, so a loop blends its end into its start.
        frame %= frameCount_;
    }
    return frames_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
}

void ClipResampler::render(std::int16_t* out, std::size_t outFrames, double rate) {
    const double length = static_cast<double>(frameCount_);
    // Written as a negation so that NaN is caught too.
    if (!(rate > 0.0))
        rate = 0.0;  // a stalled reader holds its place; a negative one would read before the start
    for (std::size_t i = 0; i < outFrames; ++i) {
        std::int16_t* frame = out + i * static_cast<std::size_t>(channels_);
        if (finished_) {
            std::fill(frame, frame + channels_, std::int16_t{0});
            continue;
        }
        const double whole = std::floor(position_);
        const double fraction = position_ - whole;
        const auto index = static_cast<std::size_t>(whole);
        for (int c = 0; c < channels_; ++c) {
            const double a = sampleAt(index, c);
            // At position 2.25, samples 100 and 200 give 125. Past the end of an unlooped clip the
            // neighbour is 0.
            const double b = fraction > 0.0 ? sampleAt(index + 1, c) : a;
            frame[c] = static_cast<std::int16_t>(std::lround(a + (b - a) * fraction));
        }
        position_ += rate;
        // The remainder keeps the overshoot: length 4 and position 5.5 continue at 1.5.
        if (position_ >= length) {
            if (loop_)
                position_ = std::fmod(position_, length);
            else
                finished_ = true;
        }
    }
}

}  // namespace engine
