#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kNyquistGuard = 0.45 * ClipSynth::kSampleRate;  // partials above this would alias

std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * ClipSynth::kSampleRate));
}

// A clip has at least one frame, and is mono unless asked for two channels.
std::size_t clipFrames(double seconds) { return std::max<std::size_t>(1, toFrames(seconds)); }
int clipChannels(int channels) { return channels == 2 ? 2 : 1; }

/// xorshift32: the same numbers on every platform, unlike the standard distributions.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

}  // namespace

ClipSynth::ClipSynth(double seconds, int channels, bool loop)
    : frames_(clipFrames(seconds)),
      channels_(clipChannels(channels)),
      loop_(loop),
      samples_(frames_ * static_cast<std::size_t>(channels_), 0.0) {}

AudioClip ClipSynth::silence(const ClipShape& shape) {
    // Sized as a synthesised clip of this shape, without making the synthesiser's buffer.
    int channels = clipChannels(shape.channels);
    return AudioClip{shape.name, kSampleRate, channels,
                     std::vector<std::int16_t>(clipFrames(shape.seconds) * static_cast<std::size_t>(channels), 0)};
}

ClipSynth::Pan ClipSynth::Pan::at(double pan) {
    // Equal power keeps a note as loud in the middle as at either side.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    return {std::cos(angle), std::sin(angle)};
}

double ClipSynth::noteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

bool ClipSynth::mix(std::size_t start, std::size_t offset, double value, const Pan& pan) {
    std::size_t frame = start + offset;
    if (frame >= frames_) {
        if (!loop_) return false;
        frame %= frames_;
    }
    double* out = &samples_[frame * static_cast<std::size_t>(channels_)];
    if (channels_ == 1) {
        out[0] += value;
    } else {
        out[0] += value * pan.left;
        out[1] += value * pan.right;
    }
    return true;
}

void ClipSynth::addNote(const SynthNote& note) {
    const std::size_t start = toFrames(note.start);
    const std::size_t count = toFrames(note.length + note.envelope.release);
    const Pan pan = Pan::at(note.pan);
    // Each partial is a unit vector turned by a fixed angle every frame, its height the sine: far cheaper
    // than a sin() per sample, and the music is built at every start-up.
    struct Oscillator {
        double gain, stepCos, stepSin, x = 1.0, y = 0.0;
    };
    std::vector<Oscillator> oscillators;
    for (const SynthPartial& p : note.partials) {
        double radiansPerFrame = 2.0 * std::numbers::pi * note.frequency * p.ratio / kSampleRate;
        if (note.frequency * p.ratio < kNyquistGuard)
            oscillators.push_back({p.gain, std::cos(radiansPerFrame), std::sin(radiansPerFrame)});
    }
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0.0;
        for (Oscillator& o : oscillators) {
            value += o.gain * o.y;
            double x = o.x * o.stepCos - o.y * o.stepSin;
            o.y = o.x * o.stepSin + o.y * o.stepCos;
            o.x = x;
        }
        double t = static_cast<double>(i) / kSampleRate;
        if (!mix(start, i, note.amplitude * note.envelope.gainAt(t, note.length) * value, pan)) break;
    }
}

void ClipSynth::addNoise(const SynthNoise& noise) {
    const std::size_t start = toFrames(noise.start);
    const std::size_t count = toFrames(noise.length + noise.envelope.release);
    std::vector<double> raw(count);
    NoiseSource source(noise.seed);
    for (double& value : raw) value = source.next();

    // One-pole low-pass. In a loop it first runs once round the whole noise so that it enters its real
    // pass in the state it will end in, and the seam stays smooth.
    const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * noise.cutoff / kSampleRate);
    double state = 0.0;
    const Pan centre = Pan::at(0.0);
    if (loop_)
        for (double value : raw) state += alpha * (value - state);
    for (std::size_t i = 0; i < count; ++i) {
        state += alpha * (raw[i] - state);
        double t = static_cast<double>(i) / kSampleRate;
        if (!mix(start, i, noise.amplitude * noise.envelope.gainAt(t, noise.length) * state, centre)) break;
    }
}

void ClipSynth::pulse(double rateHz, double depth) {
    for (std::size_t frame = 0; frame < frames_; ++frame) {
        double t = static_cast<double>(frame) / kSampleRate;
        double gain = 1.0 + std::clamp(depth, 0.0, 1.0) * std::sin(2.0 * std::numbers::pi * rateHz * t);
        for (int c = 0; c < channels_; ++c) samples_[frame * static_cast<std::size_t>(channels_) + c] *= gain;
    }
}

AudioClip ClipSynth::finish(std::string name, double peak) const {
    double loudest = 0.0;
    for (double value : samples_) loudest = std::max(loudest, std::abs(value));
    const double scale = loudest > 0.0 ? std::clamp(peak, 0.0, 1.0) * 32767.0 / loudest : 0.0;

    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.channels = channels_;
    clip.samples.reserve(samples_.size());
    for (double value : samples_)
        clip.samples.push_back(
            static_cast<std::int16_t>(std::clamp(std::lround(value * scale), -32767L, 32767L)));
    return clip;
}

}  // namespace engine
