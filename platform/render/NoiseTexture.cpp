#include "platform/render/NoiseTexture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// One octave's lattice: a value at each of `cells` x `cells` corners, wrapping so the tile repeats.
/// Made once per octave rather than hashed again at every texel.
class Lattice {
public:
    Lattice(int cells, std::uint32_t seed) : cells_(cells), values_(static_cast<std::size_t>(cells * cells)) {
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x)
                values_[index(x, y)] = unit(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed));
    }

    /// Smooth value noise at (u, v) in [0, 1).
    float sample(float u, float v) const {
        float x = u * static_cast<float>(cells_), y = v * static_cast<float>(cells_);
        int x0 = static_cast<int>(x), y0 = static_cast<int>(y);  // not negative: the floor
        float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        auto corner = [&](int cx, int cy) { return values_[index(wrap(cx), wrap(cy))]; };
        float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
        float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
        float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
        return top + (bottom - top) * sy;
    }

private:
    int wrap(int c) const { return c >= cells_ ? c - cells_ : c; }  // c is at most one past the last
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * cells_ + x); }

    int cells_;
    std::vector<float> values_;
};

/// Octaves of value noise, the first with `firstCells` cells across, each next one twice as fine and
/// half as strong.
class Fractal {
public:
    Fractal(int firstCells, int octaves, std::uint32_t seed) {
        for (int o = 0; o < octaves; ++o)
            octaves_.emplace_back(firstCells << o, seed + static_cast<std::uint32_t>(o));
    }

    float sample(float u, float v) const {
        float sum = 0.0f, weight = 0.5f, total = 0.0f;
        for (const Lattice& octave : octaves_) {
            sum += weight * octave.sample(u, v);
            total += weight;
            weight *= 0.5f;
        }
        return sum / total;
    }

private:
    std::vector<Lattice> octaves_;
};

std::uint8_t byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Image makeNoiseTexture(int size, std::uint32_t seed) {
    const Fractal grain(size / 4, 2, seed), blotches(8, 4, seed + 11u), patches(2, 4, seed + 23u);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(size);
            float v = static_cast<float>(y) / static_cast<float>(size);
            std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                              static_cast<std::size_t>(x)) * 4;
            rgba[at + 0] = byte(grain.sample(u, v));
            rgba[at + 1] = byte(blotches.sample(u, v));
            rgba[at + 2] = byte(patches.sample(u, v));
            // Speckles: a few isolated texels, bright or dark, never in lines.
            float pick = unit(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 37u));
            rgba[at + 3] = pick > 0.94f ? 255 : pick < 0.06f ? 0 : 128;
        }
    return Image(size, size, std::move(rgba));
}

}  // namespace engine
