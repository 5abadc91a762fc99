#include "platform/render/NoiseTexture.h"

#include <algorithm>
#include <cmath>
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

/// Smooth value noise with `cells` lattice cells across the tile, wrapping so the tile repeats.
float valueNoise(float u, float v, int cells, std::uint32_t seed) {
    float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto corner = [&](int cx, int cy) {
        auto wx = static_cast<std::uint32_t>(((cx % cells) + cells) % cells);
        auto wy = static_cast<std::uint32_t>(((cy % cells) + cells) % cells);
        return unit(hash(wx, wy, seed));
    };
    float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float fractal(float u, float v, int firstCells, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * valueNoise(u, v, firstCells << o, seed + static_cast<std::uint32_t>(o));
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

std::uint8_t byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Image makeNoiseTexture(int size, std::uint32_t seed) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(size);
            float v = static_cast<float>(y) / static_cast<float>(size);
            std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                              static_cast<std::size_t>(x)) * 4;
            rgba[at + 0] = byte(fractal(u, v, size / 4, 2, seed));
            rgba[at + 1] = byte(fractal(u, v, 8, 4, seed + 11u));
            rgba[at + 2] = byte(fractal(u, v, 2, 4, seed + 23u));
            // Speckles: a few isolated texels, bright or dark, never in lines.
            float pick = unit(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 37u));
            rgba[at + 3] = pick > 0.94f ? 255 : pick < 0.06f ? 0 : 128;
        }
    return Image(size, size, std::move(rgba));
}

}  // namespace engine
