#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Reads interleaved 16-bit frames at any playback rate, interpolating linearly between neighbours.
/// A looping reader wraps around; one that does not writes silence once past the last frame.
/// At a rate of exactly 1 it reproduces its source frame for frame.
class ClipResampler {
public:
    /// `frames` stays owned by the caller and must outlive the reader.
    ClipResampler(const std::int16_t* frames, std::size_t frameCount, int channels, bool loop);

    /// Fills `outFrames` frames, advancing `rate` source frames per output frame (2 = an octave up).
    void render(std::int16_t* out, std::size_t outFrames, double rate);
    bool finished() const { return finished_; }
    double position() const { return position_; }

private:
    std::int16_t sampleAt(std::size_t frame, int channel) const;

    const std::int16_t* frames_;
    std::size_t frameCount_;
    int channels_;
    bool loop_;
    double position_ = 0.0;
    bool finished_ = false;
};

}  // namespace engine
