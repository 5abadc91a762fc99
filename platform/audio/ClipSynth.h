#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"
#include "platform/audio/SynthEnvelope.h"

namespace engine {

/// One sine component of a tone, relative to the note's frequency and level.
struct SynthPartial {
    double ratio = 1.0;
    double gain = 1.0;
};

struct SynthNote {
    double start = 0.0;        ///< seconds from the start of the clip
    double length = 0.2;       ///< seconds held before the release
    double frequency = 440.0;  ///< Hz
    double amplitude = 1.0;    ///< relative: the finished clip is scaled to its peak
    double pan = 0.0;          ///< -1 left .. 1 right, stereo clips only
    SynthEnvelope envelope{};
    std::vector<SynthPartial> partials{{1.0, 1.0}};
};

/// Low-passed white noise: hiss, rumble, the crack of a crash.
struct SynthNoise {
    double start = 0.0;
    double length = 0.1;
    double amplitude = 1.0;
    double cutoff = 2000.0;  ///< Hz, where the low-pass starts to take the highs away
    std::uint32_t seed = 1;  ///< same seed, same noise
    SynthEnvelope envelope{};
};

/// Builds a clip in floating point from notes and noise, then scales it to a peak and turns it into
/// 16-bit PCM. A looping clip wraps whatever runs past its end round to its start, so a loop made of
/// whole notes joins without a jump. Everything is deterministic.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    /// A silent clip of `seconds`, mono (`channels` 1) or stereo (2).
    ClipSynth(double seconds, int channels, bool loop);
    explicit ClipSynth(const ClipShape& shape) : ClipSynth(shape.seconds, shape.channels, shape.loop) {}

    /// A clip of the shape's name, length and channels that holds only silence: what a run that plays
    /// to nobody needs to keep the same state, at no cost of synthesis.
    static AudioClip silence(const ClipShape& shape);

    /// Hz of a MIDI note number: 69 is A4 = 440 Hz, 60 is middle C.
    static double noteHz(int midiNote);

    void addNote(const SynthNote& note);
    void addNoise(const SynthNoise& noise);
    /// Swells and dips everything by `depth` (0..1) `rateHz` times a second: an engine's firing. In a loop
    /// the clip must hold a whole number of swells.
    void pulse(double rateHz, double depth);

    /// The clip, its loudest sample at `peak` (0..1) of full scale.
    AudioClip finish(std::string name, double peak) const;

    std::size_t frames() const { return frames_; }

private:
    struct Pan {
        double left, right;
        static Pan at(double pan);
    };
    /// Adds `value` at the frame `start + offset`, wrapping in a loop; false once past the end of a clip
    /// that does not loop.
    bool mix(std::size_t start, std::size_t offset, double value, const Pan& pan);

    std::size_t frames_;
    int channels_;
    bool loop_;
    std::vector<double> samples_;
};

}  // namespace engine
