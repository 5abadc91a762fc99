#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: 16-bit PCM, frames of `channels` interleaved samples.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;  ///< frames per second
    int channels = 1;        ///< 1 mono, 2 stereo
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace engine
